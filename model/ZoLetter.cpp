/*
 * Lists the property ids a letter carries, in one set built on first use and shared by all
 * letters.
 */
#include "model/ZoLetter.h"

const CZoObjTypes::TagIdSet& CZoLetter::GetTagSet() const
{
    static const TagIdSet ids =
        ZoTagSet({&NPropId::kCenterX, &NPropId::kCenterY, &NPropId::kLetterCode, &NPropId::kLetterFont,
                  &NPropId::kLetterStyle, &NPropId::kLetterSize, &NPropId::kLetterColor, &NPropId::kAlpha});
    return ids;
}
