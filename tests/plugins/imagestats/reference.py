#!/usr/bin/env python3
"""Recomputes the image statistics of a fixture with numpy, in double precision and by its own
means (array slices, numpy's FFT), as an independent check of the statistics plugin.

Usage: reference.py FIXTURE. The fixture's first line holds ActiveCols ActiveRows StartRow StartCol
Rows Cols XMargin YMargin PeakCutoff Window Kernel Bins FullScale; then ActiveCols x ActiveRows pixel
values, row by row. Prints one JSON object."""
import json
import sys

import numpy as np

EDGE_COLS = 10  # row deviations leave out 10 columns at each edge
FFT_POINTS = 1024


def noise_figures(region, cutoff, w):
    rows, cols = region.shape
    row_means = region.mean(axis=1)
    residuals = []
    for row in region:
        q = row[w:cols - w].copy()
        if w >= 2:
            for j in range(cols - 2 * w):
                c = w + j
                local = np.concatenate([row[c - w:c - 1], row[c + 2:c + w + 1]]).mean()
                if row[c] > cutoff + local:
                    q[j] = (row[c - 2] + row[c + 2]) * 0.5
        span = 2 * w + 1
        average = np.convolve(q, np.ones(span) / span, mode="valid")
        residuals.append(q[w:w + average.size] - average)
    d = np.concatenate(residuals)
    noise = float(np.sqrt((d * d).sum() / (d.size - 1)))
    distance = np.abs(region - row_means[:, None])
    counts = [int((distance > level * noise).sum()) for level in (1, 2, 3, 4)]
    # How close any pixel comes to one of the four limits, in counts.
    gap = float(min(np.abs(distance - level * noise).min() for level in (1, 2, 3, 4)))
    return {"mean": float(row_means.mean()), "noise": noise, "counts": counts, "pixels": int(region.size),
            "residuals": int(d.size), "limit_gap": gap}


def box_mean(window, k):
    rows, cols = window.shape
    span = 2 * k + 1
    box = np.zeros_like(window)
    for r in range(rows):
        r0 = min(max(r - k, 0), rows - span)
        for c in range(cols):
            c0 = min(max(c - k, 0), cols - span)
            box[r, c] = window[r0:r0 + span, c0:c0 + span].sum() / span ** 2
    return box


def histogram(frame, window, bins, full_scale):
    lo = int(np.trunc(window.min()))
    span = int(np.trunc(window.max() - window.min()))
    nb = min(bins, span)
    width = float(np.float32(span / nb))
    y = np.zeros(nb + 2)
    for p in frame.ravel():
        if p < lo:
            continue
        y[min(int(np.trunc((p - lo) / width)) + 1, nb)] += 1
    x = [0.0] + [lo + i * width for i in range(1, nb + 1)] + [float(full_scale)]
    return x, y.tolist()


def main(path):
    with open(path) as source:
        (active_cols, active_rows, start_row, start_col, rows, cols, x_margin, y_margin, cutoff, window_px,
         kernel, bins, full_scale) = (int(v) for v in source.readline().split())
        frame = np.array(source.read().split(), dtype=np.float64).reshape(active_rows, active_cols)
    window = frame[start_row:start_row + rows, start_col:start_col + cols]
    region = window[y_margin:rows - y_margin, x_margin:cols - x_margin]
    result = noise_figures(region, cutoff, window_px)
    box = box_mean(window, kernel)
    residual = (window - box) ** 2
    result["box_mean"] = box.ravel().tolist()
    result["row_deviations"] = np.sqrt(residual[:, EDGE_COLS:cols - EDGE_COLS].sum(axis=1) /
                                       (cols - 2 * EDGE_COLS)).tolist()
    result["column_deviations"] = np.sqrt(residual.sum(axis=0) / rows).tolist()
    # The plugin transforms single-precision samples.
    spectrum = np.fft.fft(window.astype(np.float32).astype(np.float64), FFT_POINTS, axis=1)
    result["fft_power"] = (np.abs(spectrum[:, :min(cols, FFT_POINTS)]) ** 2).ravel().tolist()
    result["row_energy"] = (window.astype(np.float32).astype(np.float64) ** 2).sum(axis=1).tolist()
    result["histogram_x"], result["histogram_y"] = histogram(frame, window, bins, full_scale)
    json.dump(result, sys.stdout)


if __name__ == "__main__":
    main(sys.argv[1])
