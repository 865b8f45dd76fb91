#pragma once

#include <opencv2/core.hpp>
#include <opencv2/core/hal/intrin.hpp>

/// sqrt(a * a + b * b) of eight lanes in single precision: lanes 0 to 3 into `m0`, the others into
/// `m1`.
inline void magnitude16sLanes(const cv::v_int16x8& a, const cv::v_int16x8& b, cv::v_float32x4& m0,
                              cv::v_float32x4& m1)
{
    cv::v_int32x4 a0, a1, b0, b1;
    cv::v_mul_expand(a, a, a0, a1);
    cv::v_mul_expand(b, b, b0, b1);
    // Two lanes of -32768 add up to 2^31, the one sum that wraps. It wraps to -2^31, so taking the
    // absolute value as a float puts it right.
    m0 = cv::v_sqrt(cv::v_abs(cv::v_cvt_f32(a0 + b0)));
    m1 = cv::v_sqrt(cv::v_abs(cv::v_cvt_f32(a1 + b1)));
}
