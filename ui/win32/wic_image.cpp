/*
 * Decodes picture bytes into a Bitmap through a chain of WIC objects: stream, decoder, first
 * frame, then a converter to 32 bits a pixel. A failed WIC call or a refused size gives an empty
 * Bitmap.
 */
#include "ui/win32/wic_image.h"

#include <windows.h>

#include <wincodec.h>

#include <limits>

#include "ui/win32/com_ptr.h"

namespace ui::win32 {

Bitmap DecodeWithWic(std::span<const std::uint8_t> data) {
  // The stream takes its length as a DWORD, so a longer span would be cut short by the cast below.
  if (data.empty() || data.size() > std::numeric_limits<DWORD>::max()) return {};
  ComPtr<IWICImagingFactory> factory;
  ComPtr<IWICStream> stream;
  ComPtr<IWICBitmapDecoder> decoder;
  ComPtr<IWICBitmapFrameDecode> frame;
  ComPtr<IWICFormatConverter> converter;
  // The || chain stops at the first failure, so no call is made through a pointer that an earlier
  // one left null.
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IWICImagingFactory, factory.PutVoid())) ||
      FAILED(factory->CreateStream(stream.Put())) ||
      // The stream only reads the memory.
      FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(data.data()),
                                          static_cast<DWORD>(data.size()))) ||
      FAILED(factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                              decoder.Put())) ||
      FAILED(decoder->GetFrame(0, frame.Put())) ||
      FAILED(factory->CreateFormatConverter(converter.Put())) ||
      FAILED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppPBGRA,
                                   WICBitmapDitherTypeNone, nullptr, 0.0,
                                   WICBitmapPaletteTypeCustom))) {
    return {};
  }
  UINT width = 0;
  UINT height = 0;
  // A corrupt header can claim any size: refused before the pixels are allocated.
  if (FAILED(converter->GetSize(&width, &height)) || width == 0 || height == 0 || width > 0x4000 ||
      height > 0x4000) {
    return {};
  }
  // With both sides at the 0x4000 limit this is 268,435,456 pixels, or 1 GiB, so the byte count
  // still fits CopyPixels' UINT.
  Bitmap bitmap{static_cast<int>(width), static_cast<int>(height),
                std::vector<std::uint32_t>(std::size_t{width} * height)};
  if (FAILED(converter->CopyPixels(nullptr, width * 4, static_cast<UINT>(bitmap.pixels.size() * 4),
                                   reinterpret_cast<BYTE*>(bitmap.pixels.data())))) {
    return {};
  }
  return bitmap;
}

}  // namespace ui::win32
