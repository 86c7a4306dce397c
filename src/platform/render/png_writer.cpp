/*
 * Converts between packed 8-bit RGB pixels and PNG data through libpng's simplified png_image
 * interface. Writing a file goes through the in-memory encoder first, so a picture that cannot be
 * encoded never creates or truncates the target file. Failures come back as an empty vector or
 * false, and only the file writer logs them.
 */
#include "platform/render/png_writer.hpp"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/core/log.hpp"

namespace gc {
namespace {

png_image rgb_image(int width, int height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  return image;
}

}  // namespace

std::vector<uint8_t> encode_png_rgb(const std::vector<uint8_t>& rgb, int width, int height) {
  // The buffer must match the dimensions exactly, as libpng is given only a pointer and would read
  // past the end of a shorter one. A 2x2 picture needs 12 bytes.
  if (width <= 0 || height <= 0 || rgb.size() != static_cast<size_t>(width) * height * 3) return {};
  png_image image = rgb_image(width, height);
  // First ask for the size, then write into a buffer of that size.
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr)) return {};
  std::vector<uint8_t> png(size);
  if (!png_image_write_to_memory(&image, png.data(), &size, 0, rgb.data(), 0, nullptr)) return {};
  png.resize(size);
  return png;
}

bool write_png_rgb(const std::string& path, const std::vector<uint8_t>& rgb, int width, int height) {
  std::vector<uint8_t> png = encode_png_rgb(rgb, width, height);
  if (png.empty()) {
    log_error(path + ": cannot write the screenshot: the picture could not be encoded");
    return false;
  }
  // Plain C files: a full disk shows only at the flush or the close, and errno says so.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  bool written = file && std::fwrite(png.data(), 1, png.size(), file) == png.size() && std::fflush(file) == 0;
  // Saved before fclose, which may overwrite errno.
  int error_number = errno;
  // The file is closed even after a failed write, but a close error is reported only if nothing
  // failed earlier, so the log names the first cause.
  if (file && std::fclose(file) != 0 && written) {
    written = false;
    error_number = errno;
  }
  if (!written) log_error(path + ": cannot write the screenshot: " + std::strerror(error_number));
  return written;
}

bool decode_png_rgb(const std::vector<uint8_t>& png, std::vector<uint8_t>& rgb, int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png.empty() || !png_image_begin_read_from_memory(&image, png.data(), png.size())) return false;
  // Set before the size is computed, since PNG_IMAGE_SIZE depends on the format's channel count.
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  // The outputs are assigned only after a complete read, so a failure leaves the caller's values
  // untouched.
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  rgb = std::move(pixels);
  return true;
}

}  // namespace gc
