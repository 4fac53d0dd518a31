// FormScreenshot.h - saves a picture of a form as a PNG file, so that a test that finds a broken
// form leaves the picture of it beside its build for a person to look at.
#pragma once

#include <QString>

class QWidget;

// Grabs the widget as it is drawn now and saves it as "<folder>/<name>.png", making the folder when
// it does not exist; characters of the name that do not belong in a file name become '_'. The path
// written, or an empty text when the picture could not be saved.
QString SaveFormScreenshot(QWidget& arWidget, const QString& acFolder, const QString& acName);

// The folder a person names in VX_FORMS_PICTURES to look at the windows the tests build; empty
// (nothing saved) otherwise, so an ordinary test run writes no pictures.
QString ReviewPictureFolder();

// Saves the widget's picture as "<name>.png" in the review folder when one is named.
QString SaveReviewScreenshot(QWidget& arWidget, const QString& acName);
