#pragma once
// The onion skin of drawing pads: the previous drawings composited once into
// a white picture, each older one at half the strength of the next newer.
#include <wx/image.h>

#include <vector>

// renders[i - 1] is the page i before the current one, rendered over a
// transparent background; the older ones are laid over the newer ones. The
// result is w x h, without alpha.
wxImage ComposeOnionSkin(int width, int height, const std::vector<wxImage>& renders);
// 255 x 0.5^i, truncated: 127, 63, ..., 0 from i = 8 on.
int OnionSkinAlpha(int i);
