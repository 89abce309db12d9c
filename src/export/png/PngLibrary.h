#pragma once

#include <png.h>
#include <zlib.h>

#include <optional>
#include <string>

// libpng and zlib, opened when the first picture is made or the first
// console font is read, so that the editor, which makes neither, does not
// map and relocate them at every start. Each function is looked up once
// with the type its header declares, so every call is still checked.

struct PngFunctions {
    decltype(&png_create_write_struct) createWriteStruct;
    decltype(&png_create_info_struct) createInfoStruct;
    decltype(&png_destroy_write_struct) destroyWriteStruct;
    decltype(&png_set_longjmp_fn) setLongjmpFn;
    decltype(&png_set_write_fn) setWriteFn;
    decltype(&png_get_io_ptr) getIoPtr;
    decltype(&png_set_IHDR) setIHDR;
    decltype(&png_set_PLTE) setPLTE;
    decltype(&png_set_tRNS) setTRNS;
    decltype(&png_set_text) setText;
    decltype(&png_write_info) writeInfo;
    decltype(&png_write_row) writeRow;
    decltype(&png_write_end) writeEnd;
};

struct ZlibFunctions {
    decltype(&gzopen) open;
    decltype(&gzread) read;
    decltype(&gzerror) error;
    decltype(&gzclose) close;
};

namespace PngLibrary {
// The functions of the libraries this program was built against, opened on
// the first call and kept for the life of the process. Null when the
// library or one of its functions is missing; error then says which.
const PngFunctions* png(std::string& error);
const ZlibFunctions* zlib(std::string& error);

// The same from the shared object of that name, opened on each call; the
// library stays open while the process runs once its functions are taken.
std::optional<PngFunctions> openPng(const char* name, std::string& error);
std::optional<ZlibFunctions> openZlib(const char* name, std::string& error);
}  // namespace PngLibrary
