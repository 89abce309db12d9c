/*
 * Checks two ways the png export reports failure. The first test opens libraries that are absent
 * or lack libpng's functions, through a table of cases, and compares the error text. The second
 * gives PngWriter a grid that is too wide and expects a CliFailure and no output.
 */
#include <gtest/gtest.h>

#ifdef BANNERIX_HAVE_PNG

#include <dlfcn.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "export/CliFailure.h"
#include "export/png/PngLibrary.h"
#include "export/png/PngWriter.h"

namespace {
// The file this test program loaded zlib from: a real library without any
// of libpng's functions.
std::string zlibFile() {
    Dl_info info{};
    // dladdr gives 0 when no loaded object holds the address; the empty name then stops the test
    // at its ASSERT_FALSE.
    if (dladdr(reinterpret_cast<void*>(&zlibVersion), &info) == 0 || info.dli_fname == nullptr) return {};
    return info.dli_fname;
}

struct MissingCase {
    const char* what;
    std::function<bool(const char*, std::string&)> open;
    std::string library;
    std::string reason;  // what the error says after the library's name
};
}  // namespace

TEST(PngLibrary, AMissingLibraryOrFunctionIsReportedNotCalled) {
    std::string zlib = zlibFile();
    ASSERT_FALSE(zlib.empty());
    // Only whether a library was opened is kept, so that both openers fit the one function type in
    // MissingCase.
    auto png = [](const char* name, std::string& error) { return PngLibrary::openPng(name, error).has_value(); };
    auto gz = [](const char* name, std::string& error) { return PngLibrary::openZlib(name, error).has_value(); };
    const MissingCase cases[] = {
        {"libpng not there", png, "libbannerix-absent.so.0", ": cannot open shared object file"},
        {"zlib not there", gz, "libbannerix-absent.so.0", ": cannot open shared object file"},
        {"zlib in libpng's place", png, zlib, " has no function png_create_write_struct"},
    };
    for (const MissingCase& c : cases) {
        std::string error;
        EXPECT_FALSE(c.open(c.library.c_str(), error)) << c.what;
        // Only the start is compared, since the loader's own message may go on after these words.
        EXPECT_EQ(error.substr(0, c.library.size() + c.reason.size()), c.library + c.reason) << c.what;
    }
}

// 1,000,000 / 8 + 1 is 125,001 columns, at 8 pixels each 1,000,008 pixels: one cell over the
// limit. The refusal has to come from rows(), as finish() is not called here.
TEST(PngLibrary, APictureWiderThanLibpngWritesFailsBeforeItIsDrawn) {
    // Wider than libpng writes (a million pixels): refused as the rows come.
    CellGrid grid(1, 1'000'000 / 8 + 1, Cell{32, 15, 1, false});
    PngWriter writer(nullptr, false);
    std::string bytes;
    try {
        writer.rows(grid, bytes);
        ADD_FAILURE() << "a picture too wide for libpng was taken";
    } catch (const CliFailure& failure) {
        EXPECT_NE(failure.message.find("at most 1000000 pixels a side"), std::string::npos) << failure.message;
        EXPECT_NE(failure.message.find("-w"), std::string::npos) << failure.message;
    }
    EXPECT_EQ(bytes, "");
}

#endif
