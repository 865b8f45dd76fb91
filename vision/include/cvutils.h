#pragma once

/// The image utilities, by topic. None keeps state.
///
/// What holds for all of them unless a comment says otherwise:
/// - A result is a new matrix. An output may be the input itself.
/// - A view is an image of its own: filters do not read the pixels around it.
/// - A mask is CV_8UC1 of the image's size and selects where it is not 0. An empty one selects all.
/// - "Reported" means a failed check (torvikcheck.h), after which the function returns normally.
///   Input that OpenCV rejects raises its exception, which reaches the caller.
/// - Directions are degrees from the +x axis towards growing rows, so clockwise on the screen.

#include "clampvalue.h"
#include "recthelpers.h"

#include "cvutils/angular.h"
#include "cvutils/basics.h"
#include "cvutils/binarize.h"
#include "cvutils/color.h"
#include "cvutils/contours.h"
#include "cvutils/derivatives.h"
#include "cvutils/emptymat.h"
#include "cvutils/gradients.h"
#include "cvutils/groupmatcher.h"
#include "cvutils/histogram.h"
#include "cvutils/interpolation.h"
#include "cvutils/keypoints.h"
#include "cvutils/means.h"
#include "cvutils/morphology.h"
#include "cvutils/normalize.h"
#include "cvutils/persistence.h"
#include "cvutils/profiles.h"
#include "cvutils/radial.h"
#include "cvutils/resample.h"
