/*
 * Prepares a picture for the movie: it is shrunk to the largest scale it is shown at, split into
 * compressed alpha and JPEG colours, and set as the fill of its rectangle. UpdateMaxScale gathers
 * the scales while placements are recorded, so those calls must come before Define, which encodes
 * with the values reached by then.
 */
#include "swfexport/objects/zoSwfBitmap.h"

#include "foundation/base/ImageHelpers.h"
#include "platform/swfkit/FSException.h"

#include <wx/mstream.h>

#include <zlib.h>

#include <algorithm>
#include <cmath>

namespace
{
    // Players before SWF 8 expect this marker pair ahead of the JPEG data.
    const uint8_t kOldJpegPrefix[] = {0xFF, 0xD9, 0xFF, 0xD8};
    const int kFirstVersionWithoutPrefix = 8;
    const int kAlphaCompression = 9;

    // A scale of 0 means none was reported, and the side keeps its full length. Fractions are cut:
    // 101 at 0.5 gives 50.
    int ScaledSide(int side, float scale)
    {
        const float s = scale > 0.0f ? scale : 1.0f;
        return static_cast<int>(std::trunc(side * s));
    }

    std::vector<uint8_t> Compress(const uint8_t* data, size_t size)
    {
        // compressBound gives the worst-case size, so the buffer is large enough; compress2 then
        // puts the real length in packedSize, to which the vector is cut.
        uLongf packedSize = compressBound(static_cast<uLong>(size));
        std::vector<uint8_t> packed(packedSize);
        const int rc = compress2(packed.data(), &packedSize, data, static_cast<uLong>(size), kAlphaCompression);
        if (rc == Z_MEM_ERROR)
            throw transform::FSAllocationException();
        if (rc != Z_OK)
            throw transform::FSException("The transparency of a picture could not be compressed");
        packed.resize(packedSize);
        return packed;
    }
}

zoSwfBitmap::zoSwfBitmap(const wxImage& image, int width, int height, int quality, bool repeat)
    : zoSwfRectangle(0, 0, width, height), m_image(image), m_quality(quality), m_repeat(repeat)
{
    m_fillType = repeat ? NFillType::kRepeatingBitmap : NFillType::kClippedBitmap;
}

zoSwfBitmap::~zoSwfBitmap()
{
    // The picture goes before the rectangle part.
    m_image.Destroy();
}

// Each direction keeps its own maximum: 0.5 followed by 1.5 ends at 1, and a later 0.3 changes
// nothing.
void zoSwfBitmap::UpdateMaxScale(float horizontal, float vertical)
{
    m_largestX = std::min(1.0f, std::max(m_largestX, horizontal));
    m_largestY = std::min(1.0f, std::max(m_largestY, vertical));
}

void zoSwfBitmap::Define(SwfTagList& tags, zoSwfMovie& movie, int nesting)
{
    // An empty picture leaves before an identifier is taken, so it adds nothing to the movie.
    if (m_defined || !m_image.IsOk() || m_image.GetWidth() <= 0 || m_image.GetHeight() <= 0)
        return;
    // The bitmap fill has to be set before the rectangle part is defined with it.
    EncodeImage(movie.NewIdentifier(), movie.GetRootSwfVersion());
    zoSwfRectangle::Define(tags, movie, nesting);
}

wxImage zoSwfBitmap::ComposeOverBlack(const wxImage& image)
{
    // The new pixels are left uncleared because the loop writes every byte.
    wxImage out(image.GetWidth(), image.GetHeight(), false);
    const unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    unsigned char* target = out.GetData();
    const size_t pixels = size_t(image.GetWidth()) * size_t(image.GetHeight());
    for (size_t i = 0; i < pixels; ++i)
    {
        const int a = alpha ? alpha[i] : 255;
        // Adding 127 rounds to the nearest value: 200 at alpha 127 gives 100, where plain division
        // would give 99.
        for (int c = 0; c < 3; ++c)
            target[3 * i + c] = static_cast<unsigned char>((rgb[3 * i + c] * a + 127) / 255);
    }
    return out;
}

std::vector<uint8_t> zoSwfBitmap::EncodeJpeg(const wxImage& image, int quality)
{
    // wxImage can save a format when its handler is registered; AddHandler takes ownership of the
    // new one.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        wxImage::AddHandler(new wxJPEGHandler);
    wxImage copy = image;
    copy.SetOption(wxIMAGE_OPTION_QUALITY, std::min(100, std::max(0, quality)));
    wxMemoryOutputStream out;
    if (!copy.SaveFile(out, wxBITMAP_TYPE_JPEG))
        return {};
    std::vector<uint8_t> bytes(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

void zoSwfBitmap::EncodeImage(int identifier, int swfVersion)
{
    // A 400 x 300 picture with largest scales 0.5 and 0.25 is stored as 200 x 75.
    const int width = ScaledSide(m_image.GetWidth(), m_largestX);
    const int height = ScaledSide(m_image.GetHeight(), m_largestY);
    wxImage working;
    // Shrunk when shown smaller in either direction and larger in neither:
    // never enlarged, never stored finer than it is shown.
    const bool same = width == m_image.GetWidth() && height == m_image.GetHeight();
    // A side that would shrink to nothing, such as 3 pixels at 0.2, keeps the whole picture at
    // full size.
    if (same || width > m_image.GetWidth() || height > m_image.GetHeight() || width < 1 || height < 1)
        working = m_image.Copy();
    else
        working = zowx::ShrinkImage(m_image, wxSize(width, height));
    if (!working.IsOk())
        working = m_image.Copy();
    // Done before the alpha test below, so that masked pixels are carried by the alpha channel
    // too.
    if (working.HasMask())
        working = zowx::MaskToAlpha(working);

    std::vector<uint8_t> alpha;
    if (working.HasAlpha())
        alpha = Compress(working.GetAlpha(), size_t(working.GetWidth()) * size_t(working.GetHeight()));

    // Colours and alpha both come from the working picture, so their pixel dimensions agree.
    std::vector<uint8_t> jpeg = EncodeJpeg(ComposeOverBlack(working), m_quality);
    if (jpeg.empty())
        throw transform::FSException("A picture could not be encoded as JPEG");
    if (swfVersion < kFirstVersionWithoutPrefix)
        jpeg.insert(jpeg.begin(), std::begin(kOldJpegPrefix), std::end(kOldJpegPrefix));
    SetBitmapFill(identifier, jpeg.data(), jpeg.size(), alpha.empty() ? nullptr : alpha.data(), alpha.size(),
                  working.GetWidth(), working.GetHeight(), m_repeat);
}
