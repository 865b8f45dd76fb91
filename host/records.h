#pragma once

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <opencv2/core.hpp>

#include <utility>

/// The values that pass between the host and a plug-in. Copies of a record share the pixels of its
/// image, as copies of a cv::Mat do.

/// The declaration of one input or output. The attributes and flags mean something to the host
/// only.
struct AlgoParamInfo {
    AlgoParamInfo(QString key, int typeCode, QVariant defaultValue, QString description,
                  int intAttr1, int intAttr2, int intAttr3, bool flagAttr1, bool flagAttr2,
                  bool flagAttr3, QMap<QString, QVariant> extraAttrs)
        : intAttr1(intAttr1), intAttr2(intAttr2), intAttr3(intAttr3), key(std::move(key)),
          typeCode(typeCode), defaultValue(std::move(defaultValue)),
          description(std::move(description)), flagAttr1(flagAttr1), flagAttr2(flagAttr2),
          flagAttr3(flagAttr3), extraAttrs(std::move(extraAttrs))
    {
    }

    int hostInt = 0; ///< the host's own; a plug-in neither reads nor writes it
    int intAttr1;
    int intAttr2;
    int intAttr3;
    QString key;           ///< the key for GetParam or SetResult
    int typeCode;          ///< a ParamType
    QVariant defaultValue; ///< invalid when there is none
    QString description;   ///< shown to the operator
    bool flagAttr1;
    bool flagAttr2;
    bool flagAttr3 = true;
    QMap<QString, QVariant> extraAttrs;
};

/// The object under inspection.
struct DetectObject {
    int objIndex = 0; ///< its number, which names its background image
    QString objName;  ///< empty when there is nothing to inspect
    cv::Mat image;    ///< gray, BGR or BGRA
};

/// The `type` of a circle, whose first three `params` are centre x, centre y and radius in pixels.
constexpr int kRoiShapeCircle = 1;

/// One shape that an operator drew.
struct RoiShape {
    int type = 0;
    QList<float> params;
};

/// What an operator drew for one input, and on which image.
struct XJ_DETECTOR_ROI_DATA {
    QList<QList<RoiShape>> items; ///< the shapes of each drawn item
    cv::Mat image;
};

// Qt keeps pointers into whichever module first puts one of these into a QVariant. A host that
// unloads plug-ins must therefore call qRegisterMetaType for both before it loads any.
Q_DECLARE_METATYPE(XJ_DETECTOR_ROI_DATA)
Q_DECLARE_METATYPE(cv::Mat)
