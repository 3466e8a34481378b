#pragma once

// Grid cells and their row-major indexes.
class PosUtil {
public:
    // The index of cell (x, y) in a grid `width` cells wide.
    static void CalculateIndex(int x, int y, int width, int& index) { index = x + y * width; }
    // The cell of an index in a grid `width` cells wide (width above 0).
    static void CalculatePos(int index, int width, int& x, int& y) {
        x = index % width;
        y = index / width;
    }
};
