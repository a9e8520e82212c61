#pragma once
// The holder interfaces of any model object. An object that reaches a holder
// interface along two paths (the document root, a group) answers the part
// meant for searches: the root's page-owner part, a group's item-owner part.
#include "model/ZoInterfaces.h"

IZoMovieClipHolder* QueryMovieClipHolder(const std::shared_ptr<CZoObj>& object);
IZoDrawingPadHolder* QueryDrawingPadHolder(const std::shared_ptr<CZoObj>& object);
IZoVideoHolder* QueryVideoHolder(const std::shared_ptr<CZoObj>& object);
