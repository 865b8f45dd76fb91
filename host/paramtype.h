#pragma once

#include <QString>

/// The host's type codes, passed as plain ints. Where Torvik uses a code, the comment names what
/// the QVariant holds.
enum ParamType : int {
    emParamInt = 0, ///< int
    emParamBoolean,
    emParamString,
    emParamDouble, ///< float, in spite of the name
    emParamImage,  ///< QImage
    emParamPoint,
    emParamPointF, ///< QPointF
    emParamRect,
    emParamRectF,
    emParamRoi, ///< XJ_DETECTOR_ROI_DATA
    emParamMat, ///< cv::Mat
    emParamListInt,
    emParamListBoolean,
    emParamListString,
    emParamListDouble,
    emParamUserLine,
    emParamLineF,
    emParamCircle,
    emParamCircleF,
    emParamPolygon,
    emParamPolygonF,
    emParamTransform,
    emParamWord,
    emParamVariant,
    emParamMapVariant,
    emParamListPolygon,
    emParamListPolygonF,
    emParamListCircle,
    emParamListCircleF,
    emParamListPoint,
    emParamListPointF,
    emParamListLine,
    emParamListLineF,
};

/// The name of each type code. Every source file that includes this holds a copy of its own.
static const QString paramTypeNames[emParamListLineF + 1] = {
    "INT",          "BOOLEAN",      "STRING",        "DOUBLE",      "IMAGE",        "POINT",
    "POINTF",       "RECT",         "RECTF",         "ROI",         "MAT",          "LIST_INT",
    "LIST_BOOLEAN", "LIST_STRING",  "LIST_DOUBLE",   "USERLINE",    "LINEF",        "CIRCLE",
    "CIRCLEF",      "POLYGON",      "POLYGONF",      "TRANSFORM",   "WORD",         "VARIANT",
    "MAP_VARIANT",  "LIST_POLYGON", "LIST_POLYGONF", "LIST_CIRCLE", "LIST_CIRCLEF", "LIST_POINT",
    "LIST_POINTF",  "LIST_LINE",    "LIST_LINEF"};
