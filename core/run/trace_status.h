#pragma once

namespace vantelio {

// How the drawing of the traces of a completed simulation ended.
enum class TraceStatus {
    Completed,
    ZeroExtremum,        // MaxVi or MaxVo is 0 while segments are to be drawn
    CoordinateOverflow,  // a coordinate is not a finite number
};

}  // namespace vantelio
