#pragma once
// One styled letter of a text item.
#include "model/ZoInterfaces.h"

class CZoLetter : public zolib::inherit<CZoObj, IZoCreateCopy>
{
    QZ_ZO_CLASS(CZoLetter, 6158)
};
