#pragma once
// Variables of a document or clip, script units of pages and items, and
// deform units of items.
#include "model/core/ZoInterfaces.h"

class CZoVariable : public zolib::inherit<CZoObj, IZoCreateCopy>
{
    QZ_ZO_CLASS(CZoVariable, 14368)
};

class CZoScriptUnit : public zolib::inherit<CZoObj, IZoCreateCopy>
{
    QZ_ZO_CLASS(CZoScriptUnit, 18016)
};

class CZoDeformUnit : public zolib::inherit<CZoObj, IZoCreateCopy>
{
    QZ_ZO_CLASS(CZoDeformUnit, 27635)
};
