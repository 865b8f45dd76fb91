#pragma once

/// Drawing, and views for looking at results.
///
/// A `draw` function draws into the caller's matrix and clips what lies outside it. A `make`
/// function returns a new matrix and leaves its input alone. Angles are degrees, clockwise on the
/// screen. A `scale` is that of an enlarged view: the coordinate c is drawn at c * scale + scale /
/// 2, in the middle of its pixel's block.

#include "clamptofloat.h"
#include "pointtransform.h"
#include "sortindices.h"

#include "cvdrawutils/densepolygon.h"
#include "cvdrawutils/marks.h"
#include "cvdrawutils/views.h"
