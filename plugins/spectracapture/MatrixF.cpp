// MatrixF.cpp - the single-precision matrix kit of the cubic fit.
#include "MatrixF.h"

#include <algorithm>
#include <cmath>
#include <utility>

// Starts from the default 0 x 0 state, so Resize has nothing to copy and every element comes out
// 0.
tcMatrixF::tcMatrixF(int anRows, int anCols)
{
    Resize(anRows, anCols);
}

void tcMatrixF::Resize(int anRows, int anCols)
{
    // Negative sizes are clamped before the size product, so the vector is never sized from a
    // negative number.
    anRows = std::max(anRows, 0);
    anCols = std::max(anCols, 0);
    std::vector<float> lcValues(static_cast<std::size_t>(anRows) * static_cast<std::size_t>(anCols), 0.0f);
    for (int lnRow = 0; lnRow < std::min(anRows, mnRows); ++lnRow)
        for (int lnCol = 0; lnCol < std::min(anCols, mnCols); ++lnCol)
            lcValues[static_cast<std::size_t>(lnRow) * static_cast<std::size_t>(anCols) +
                     static_cast<std::size_t>(lnCol)] = (*this)(lnRow, lnCol);
    mnRows = anRows;
    mnCols = anCols;
    mcValues = std::move(lcValues);
}

bool tcMatrixF::Multiply(const tcMatrixF& acRight, tcMatrixF& arProduct) const
{
    if (mnCols != acRight.mnRows) return false;
    // The product is built in a local and moved in only at the end, so arProduct is written only
    // on success.
    tcMatrixF lcProduct(mnRows, acRight.mnCols);
    for (int lnRow = 0; lnRow < mnRows; ++lnRow)
        for (int lnCol = 0; lnCol < acRight.mnCols; ++lnCol)
        {
            float lfSum = 0.0f;
            // Each sum runs in k order and in single precision.
            for (int k = 0; k < mnCols; ++k) lfSum += (*this)(lnRow, k) * acRight(k, lnCol);
            lcProduct(lnRow, lnCol) = lfSum;
        }
    arProduct = std::move(lcProduct);
    return true;
}

namespace
{
// The row at or below anFrom whose element in column anCol is largest in magnitude.
int PivotRow(const tcMatrixF& acMatrix, int anFrom, int anCol)
{
    // The comparison is strict, so on a tie the earlier row stays the pivot.
    int lnBest = anFrom;
    for (int lnRow = anFrom + 1; lnRow < acMatrix.Rows(); ++lnRow)
        if (std::fabs(acMatrix(lnRow, anCol)) > std::fabs(acMatrix(lnBest, anCol))) lnBest = lnRow;
    return lnBest;
}

void SwapRows(tcMatrixF& arMatrix, int anA, int anB)
{
    for (int lnCol = 0; lnCol < arMatrix.Cols(); ++lnCol) std::swap(arMatrix(anA, lnCol), arMatrix(anB, lnCol));
}
} // namespace

bool tcMatrixF::Determinant(float& arDeterminant) const
{
    if (mnRows != mnCols) return false;
    // Eliminates on a copy, which keeps the matrix const.
    tcMatrixF lcWork(*this);
    float lfDeterminant = 1.0f;
    for (int lnCol = 0; lnCol < mnCols; ++lnCol)
    {
        const int lnPivot = PivotRow(lcWork, lnCol, lnCol);
        // With no nonzero entry at or below the diagonal, the matrix is singular. That result is
        // reported as success with a determinant of 0, not as a failure.
        if (lcWork(lnPivot, lnCol) == 0.0f)
        {
            arDeterminant = 0.0f;
            return true;
        }
        if (lnPivot != lnCol)
        {
            SwapRows(lcWork, lnPivot, lnCol);
            lfDeterminant = -lfDeterminant;
        }
        const float lfPivot = lcWork(lnCol, lnCol);
        // The determinant is the product of the pivots, with its sign flipped once per swap. For
        // [[0,2],[3,4]] the rows are swapped (sign -1), then times 3 and times 2 gives -6, which
        // equals 0*4 - 2*3.
        lfDeterminant *= lfPivot;
        for (int lnRow = lnCol + 1; lnRow < mnRows; ++lnRow)
        {
            const float lfFactor = lcWork(lnRow, lnCol) / lfPivot;
            // Starts at lnCol because the columns to the left are already zero below the diagonal.
            for (int k = lnCol; k < mnCols; ++k) lcWork(lnRow, k) -= lfFactor * lcWork(lnCol, k);
        }
    }
    arDeterminant = lfDeterminant;
    return true;
}

bool tcMatrixF::Inverse(tcMatrixF& arInverse) const
{
    if (mnRows != mnCols) return false;
    tcMatrixF lcWork(*this);
    tcMatrixF lcInverse(mnRows, mnCols);
    for (int i = 0; i < mnRows; ++i) lcInverse(i, i) = 1.0f;
    for (int lnCol = 0; lnCol < mnCols; ++lnCol)
    {
        const int lnPivot = PivotRow(lcWork, lnCol, lnCol);
        if (lcWork(lnPivot, lnCol) == 0.0f) return false;
        // A swap of a row with itself changes nothing, so the swap needs no guard. Swapping both
        // matrices keeps the identity side in step with the work side.
        SwapRows(lcWork, lnPivot, lnCol);
        SwapRows(lcInverse, lnPivot, lnCol);
        // The pivot is saved before the loop because the k loop divides lcWork(lnCol, lnCol)
        // itself to 1; reading it inside the loop would divide the later columns by 1.
        const float lfPivot = lcWork(lnCol, lnCol);
        for (int k = 0; k < mnCols; ++k)
        {
            lcWork(lnCol, k) /= lfPivot;
            lcInverse(lnCol, k) /= lfPivot;
        }
        for (int lnRow = 0; lnRow < mnRows; ++lnRow)
        {
            if (lnRow == lnCol) continue;
            // The factor is read once per row, before the k loop overwrites lcWork(lnRow, lnCol).
            // Rows that are already zero are skipped.
            const float lfFactor = lcWork(lnRow, lnCol);
            if (lfFactor == 0.0f) continue;
            for (int k = 0; k < mnCols; ++k)
            {
                lcWork(lnRow, k) -= lfFactor * lcWork(lnCol, k);
                lcInverse(lnRow, k) -= lfFactor * lcInverse(lnCol, k);
            }
        }
    }
    // Written only here, so a zero pivot leaves arInverse as it was.
    arInverse = std::move(lcInverse);
    return true;
}
