// MatrixF.h - a small dense matrix of single-precision values, the kit the cubic fit of the
// reference calibration solves its normal equations with: element access, resizing, product,
// determinant (Gaussian elimination) and inverse (Gauss-Jordan elimination), both with row
// pivoting. A singular matrix is reported to the caller, never fatal. Free of Qt.
#pragma once

#include <cstddef>
#include <vector>

class tcMatrixF
{
public:
    tcMatrixF() = default;
    // anRows x anCols zeros; a negative size counts as 0.
    tcMatrixF(int anRows, int anCols);

    int Rows() const { return mnRows; }
    int Cols() const { return mnCols; }
    // Element (anRow, anCol); the indices must lie inside the matrix.
    float& operator()(int anRow, int anCol) { return mcValues[Index(anRow, anCol)]; }
    float operator()(int anRow, int anCol) const { return mcValues[Index(anRow, anCol)]; }

    // New size; the elements that stay inside keep their values, new ones are 0.
    void Resize(int anRows, int anCols);

    // this x acRight into arProduct; false (arProduct untouched) when the inner sizes differ.
    bool Multiply(const tcMatrixF& acRight, tcMatrixF& arProduct) const;
    // The determinant of a square matrix by Gaussian elimination with row pivoting, in single
    // precision; false for a matrix that is not square.
    bool Determinant(float& arDeterminant) const;
    // The inverse of a square matrix by Gauss-Jordan elimination with row pivoting, in single
    // precision; false (arInverse untouched) for a matrix that is not square or a zero pivot.
    bool Inverse(tcMatrixF& arInverse) const;

private:
    std::size_t Index(int anRow, int anCol) const
    {
        return static_cast<std::size_t>(anRow) * static_cast<std::size_t>(mnCols) + static_cast<std::size_t>(anCol);
    }

    int mnRows = 0;
    int mnCols = 0;
    std::vector<float> mcValues;
};
