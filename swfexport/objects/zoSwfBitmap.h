// A picture in the movie: a rectangle filled with a JPEG bitmap and, for
// pictures with transparency, a zlib-compressed alpha channel. The picture is
// stored no larger than the largest scale it is shown at.
#pragma once

#include "swfexport/objects/zoSwfShape.h"

#include <wx/image.h>

class zoSwfBitmap : public zoSwfRectangle
{
public:
    zoSwfBitmap* AsBitmap() override { return this; }
    // Size in twips; quality in percent; repeat for a tiled fill.
    zoSwfBitmap(const wxImage& image, int width, int height, int quality, bool repeat);
    ~zoSwfBitmap() override;

    // Raises the largest display scale met (absolute values), never above 1.
    void UpdateMaxScale(float horizontal, float vertical);
    void Define(SwfTagList& tags, zoSwfMovie& movie, int nesting) override;

    float GetLargestHorizontalScale() const { return m_largestX; }
    float GetLargestVerticalScale() const { return m_largestY; }

    // The JPEG bytes of an RGB image at a quality; empty when it cannot be encoded.
    static std::vector<uint8_t> EncodeJpeg(const wxImage& image, int quality);
    // The image's colours over black, as a player composes them: (c x a + 127) / 255.
    static wxImage ComposeOverBlack(const wxImage& image);

private:
    void EncodeImage(int identifier, int swfVersion);

    wxImage m_image;
    int m_quality;
    bool m_repeat;
    float m_largestX = 0.0f;
    float m_largestY = 0.0f;
};
