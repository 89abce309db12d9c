/*
 * Decodes a PNG held in memory into a Picture of four bytes a pixel. decoded() lends the string to
 * libpng through a Reader, which readBytes moves along, then reads the header, the rows and at
 * last the text. expandToRgba has to run between the header and the first row, because it looks at
 * the colour type and settles the row size that the buffer relies on.
 */
#include "export/DecodedPng.h"

#ifdef BANNERIX_HAVE_PNG

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>

namespace {
struct Reader {
    const std::string& bytes;
    std::size_t at = 0;
};

void readBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* reader = static_cast<Reader*>(png_get_io_ptr(png));
    // png_error does not return: it jumps to the setjmp branch in decoded(), so the copy below
    // stays within the string.
    if (reader->at + length > reader->bytes.size()) png_error(png, "truncated");
    std::memcpy(data, reader->bytes.data() + reader->at, length);
    reader->at += length;
}

void expandToRgba(png_structp png, png_infop info) {
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // png_set_expand already turns a tRNS chunk into alpha, so the opaque filler is for pictures
    // with neither.
    if (!png_get_valid(png, info, PNG_INFO_tRNS) && !(png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA)) {
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    }
    // From here on the info tells the converted row size, which decoded() checks against width
    // times 4.
    png_read_update_info(png, info);
}
}  // namespace

Picture decoded(const std::string& bytes) {
    Picture picture;
    Reader reader{bytes};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        ADD_FAILURE() << "not a PNG that libpng reads";
        return {};
    }
    png_set_read_fn(png, &reader, readBytes);
    png_read_info(png, info);
    expandToRgba(png, info);
    picture.width = static_cast<int>(png_get_image_width(png, info));
    picture.height = static_cast<int>(png_get_image_height(png, info));
    EXPECT_EQ(png_get_rowbytes(png, info), static_cast<std::size_t>(picture.width) * 4);
    picture.rgba.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4);
    for (int y = 0; y < picture.height; ++y) {
        png_read_row(png, picture.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) * 4,
                     nullptr);
    }
    // Text chunks may stand after the image data, so the rest is read before the texts are asked
    // for.
    png_read_end(png, info);
    png_textp texts = nullptr;
    int count = png_get_text(png, info, &texts, nullptr);
    for (int i = 0; i < count; ++i) {
        if (std::string(texts[i].key) == "Description") picture.description = texts[i].text;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return picture;
}

#endif
