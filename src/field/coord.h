#pragma once

#include <cstdint>

// A cell of the well, (column, row).
struct _Coord {
    int32_t column;
    int32_t row;

    bool operator==(const _Coord& other) const {
        return column == other.column && row == other.row;
    }
};
