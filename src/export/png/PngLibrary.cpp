/*
 * Loads libpng and zlib at run time and hands out tables of their functions. Each open function
 * looks up its whole list of symbols through a guard object, which closes the library again if one
 * is missing. The public getters do this once per library and afterwards return the same table, or
 * null with the same message.
 */
#include "export/png/PngLibrary.h"

#include <dlfcn.h>

#include <bit>

namespace {
// A shared object being opened for its functions: closed again unless
// every function was found and kept.
class SharedObject {
public:
    // Binding everything at once makes a library with unresolved functions fail here and not at a
    // later call; its symbols stay out of the global scope.
    SharedObject(const char* name, std::string& error)
        : name_(name), error_(error), handle_(dlopen(name, RTLD_NOW | RTLD_LOCAL)) {
        if (handle_ == nullptr) {
            const char* why = dlerror();
            fail(why != nullptr ? why : std::string(name) + ": cannot be opened");
        }
    }
    SharedObject(const SharedObject&) = delete;
    SharedObject& operator=(const SharedObject&) = delete;
    ~SharedObject() {
        if (handle_ != nullptr && !kept_) dlclose(handle_);
    }

    template <class Function>
    void take(const char* symbol, Function& slot) {
        // After a failure the rest is skipped, which keeps the first message and avoids a look-up
        // with a null handle, which on Linux would search the whole process.
        if (failed_) return;
        void* found = dlsym(handle_, symbol);
        if (found == nullptr) return fail(std::string(name_) + " has no function " + symbol);
        slot = std::bit_cast<Function>(found);
    }

    // Whether every function was found; the object then stays open.
    bool keep() {
        // Call it after the last take. The handle is not passed on, so a kept library stays loaded
        // for as long as the process runs, as the function pointers require.
        kept_ = !failed_;
        return kept_;
    }

private:
    void fail(const std::string& why) {
        error_ = why;
        failed_ = true;
    }

    const char* name_;
    std::string& error_;
    void* handle_;
    bool failed_ = false;
    bool kept_ = false;
};

// The functions of one library, taken once for the whole process.
template <class Functions, std::optional<Functions> (*open)(const char*, std::string&)>
const Functions* opened(const char* name, std::string& error) {
    // Each pairing of table type and open function has its own statics, set by the first call. A
    // failure is therefore remembered and not retried, and a different name given later has no
    // effect.
    static std::string failure;
    static const std::optional<Functions> functions = open(name, failure);
    if (!functions) {
        error = failure;
        return nullptr;
    }
    return &*functions;
}
}  // namespace

std::optional<PngFunctions> PngLibrary::openPng(const char* name, std::string& error) {
    SharedObject library(name, error);
    PngFunctions f{};
    library.take("png_create_write_struct", f.createWriteStruct);
    library.take("png_create_info_struct", f.createInfoStruct);
    library.take("png_destroy_write_struct", f.destroyWriteStruct);
    library.take("png_set_longjmp_fn", f.setLongjmpFn);
    library.take("png_set_write_fn", f.setWriteFn);
    library.take("png_get_io_ptr", f.getIoPtr);
    library.take("png_set_IHDR", f.setIHDR);
    library.take("png_set_PLTE", f.setPLTE);
    library.take("png_set_tRNS", f.setTRNS);
    library.take("png_set_text", f.setText);
    library.take("png_write_info", f.writeInfo);
    library.take("png_write_row", f.writeRow);
    library.take("png_write_end", f.writeEnd);
    if (!library.keep()) return std::nullopt;
    return f;
}

std::optional<ZlibFunctions> PngLibrary::openZlib(const char* name, std::string& error) {
    SharedObject library(name, error);
    ZlibFunctions f{};
    library.take("gzopen", f.open);
    library.take("gzread", f.read);
    library.take("gzerror", f.error);
    library.take("gzclose", f.close);
    if (!library.keep()) return std::nullopt;
    return f;
}

const PngFunctions* PngLibrary::png(std::string& error) {
    return opened<PngFunctions, openPng>(BANNERIX_PNG_SONAME, error);
}

const ZlibFunctions* PngLibrary::zlib(std::string& error) {
    return opened<ZlibFunctions, openZlib>(BANNERIX_ZLIB_SONAME, error);
}
