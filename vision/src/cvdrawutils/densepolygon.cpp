/*
 * Draws a closed polygon, given as a chain of neighbouring pixels, into an 8-bit canvas. The
 * filling notes where the contour steps from one row to the next, sorts these crossings by row and
 * column, and fills between successive pairs. The contour's own pixels are drawn last, over the
 * filling. An empty canvas is first created to fit the polygon, which also replaces the offset, so
 * later steps must use the offset that `prepareCanvas` returns. Pixels outside the canvas are
 * skipped.
 */
#include "cvdrawutils/densepolygon.h"

#include "sortindices.h"
#include "torvikcheck.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

/// The upper end of a step between two rows: the contour passes below row y at column x.
struct PolyEdge {
    int x;
    int y;
};

bool polyEdgeLess(const PolyEdge& a, const PolyEdge& b)
{
    return a.y != b.y ? a.y < b.y : a.x < b.x;
}

// Takes 64-bit points so that the differences can't overflow int. Equal points count as
// neighbours.
bool areNeighbours(cv::Point2l a, cv::Point2l b)
{
    return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1;
}

std::vector<PolyEdge> makeEdgeTable(const std::vector<cv::Point>& poly)
{
    std::vector<PolyEdge> edgeTable;
    edgeTable.reserve(poly.size());
    // Starting from the last point includes the step that closes the contour. An even number of
    // crossings per row depends on it.
    cv::Point from = poly.back();
    for (const cv::Point& to : poly) {
        // Steps within a row cross nothing. A step must span at most one row, since only its upper
        // row is recorded. The outline of a 3 by 3 square gives crossings at x = 0 and 2 in rows 0
        // and 1, and none in row 2.
        if (from.y != to.y) {
            const cv::Point upper = from.y < to.y ? from : to;
            edgeTable.push_back({upper.x, upper.y});
        }
        from = to;
    }
    return edgeTable;
}

/// Creates the canvas when there is none, and returns the offset that holds on it.
cv::Point prepareCanvas(cv::Mat& canvas, const std::vector<cv::Point>& poly, uchar bgValue,
                        cv::Point offset)
{
    if (canvas.empty())
        canvas = createPolygonCanvas(poly, bgValue, offset);
    return offset;
}

/// Fills the columns strictly between two crossings of one row.
void fillSpan(cv::Mat& canvas, PolyEdge left, PolyEdge right, cv::Point2l offset, uchar value)
{
    const std::int64_t y = left.y - offset.y;
    // Crossings at x = 2 and 6 with offset 0 fill columns 3 to 5. Equal or adjacent crossings
    // leave nothing to fill.
    const auto begin = std::max<std::int64_t>(left.x - offset.x + 1, 0);
    const auto end = std::min<std::int64_t>(right.x - offset.x, canvas.cols);
    if (y >= 0 && y < canvas.rows && begin < end)
        std::memset(canvas.ptr(static_cast<int>(y)) + begin, value, end - begin);
}

void fillInterior(cv::Mat& canvas, const std::vector<cv::Point>& poly, cv::Point offset,
                  uchar value)
{
    std::vector<PolyEdge> edgeTable = makeEdgeTable(poly);
    const std::vector<std::size_t> sortIdx = sortIndices(edgeTable, polyEdgeLess, 0, 0);

    // The crossings of a row pair up from the left; one that is left over opens no span.
    for (std::size_t i = 0; i + 1 < sortIdx.size();) {
        const PolyEdge left = edgeTable[sortIdx[i]];
        const PolyEdge right = edgeTable[sortIdx[i + 1]];
        const bool isPair = left.y == right.y;
        if (isPair)
            fillSpan(canvas, left, right, offset, value);
        // When the rows differ, only the left crossing is dropped, and the right one may still
        // open a pair in its own row.
        i += isPair ? 2 : 1;
    }
}

} // namespace

void drawDensePolygon(cv::Mat& canvas, const std::vector<cv::Point>& poly, const uchar& bgValue,
                      const uchar& fillValue, const uchar& edgeValue, const cv::Point& offset)
{
    // Too few points to enclose anything. An empty polygon also leaves here, before front() and
    // back() are called on it.
    if (poly.size() < 3) {
        drawPolygonPoints(canvas, poly, bgValue, edgeValue, offset);
        return;
    }
    if (!areNeighbours(poly.front(), poly.back())) {
        TORVIK_FAIL("drawDensePolygon: not closed polygon, or not dense");
        return;
    }

    const cv::Point origin = prepareCanvas(canvas, poly, bgValue, offset);
    // Another type gets its one report when the points are drawn.
    if (canvas.type() == CV_8UC1)
        fillInterior(canvas, poly, origin, fillValue);
    // Must follow the filling, because spans also run over contour pixels that lie between two
    // crossings. It gets `origin`, since the canvas now exists and the offset would not be worked
    // out again.
    drawPolygonPoints(canvas, poly, bgValue, edgeValue, origin);
}

void drawPolygonPoints(cv::Mat& canvas, const std::vector<cv::Point>& poly, const uchar& bgValue,
                       const uchar& value, const cv::Point& offset)
{
    if (!TORVIK_CHECK(!poly.empty()))
        return;
    const cv::Point2l origin = prepareCanvas(canvas, poly, bgValue, offset);
    if (!TORVIK_CHECK(canvas.depth() == CV_8U && canvas.channels() == 1))
        return;

    const cv::Rect_<int64> bounds(0, 0, canvas.cols, canvas.rows);
    for (const cv::Point& pt : poly) {
        // Subtracts in 64 bits and narrows only after the bounds test, so a far-off point can't
        // wrap into the canvas.
        const cv::Point2l pixel = cv::Point2l(pt) - origin;
        if (bounds.contains(pixel))
            canvas.at<uchar>(cv::Point(pixel)) = value;
    }
}

cv::Mat createPolygonCanvas(const std::vector<cv::Point>& poly, const uchar& value,
                            cv::Point& offset)
{
    if (poly.empty())
        return {};
    const cv::Rect bounds = cv::boundingRect(poly);
    // The polygon point that lands on pixel (0, 0). For an empty polygon `offset` keeps its value.
    offset = bounds.tl();
    return {bounds.size(), CV_8UC1, cv::Scalar(value)};
}
