#include "cvutils/emptymat.h"

const cv::Mat emptyMat;
