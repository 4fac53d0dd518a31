// TableTranslator.h - a translator for tests that knows a few texts, each in one context: a test
// installs it and sees which texts are looked up in the context a translation file keys them by.
#pragma once

#include <QCoreApplication>
#include <QHash>
#include <QPair>
#include <QTranslator>

class tcTableTranslator : public QTranslator
{
public:
    ~tcTableTranslator() override { QCoreApplication::removeTranslator(this); }

    // The translation of the source text in the context.
    void Add(const char* acContext, const char* acSource, const QString& acTranslation)
    {
        mcTexts.insert(qMakePair(QByteArray(acContext), QByteArray(acSource)), acTranslation);
    }
    // Installs it for the application; widgets receive a language change.
    void Install() { QCoreApplication::installTranslator(this); }

    QString translate(const char* acContext, const char* acSource, const char* /*acDisambiguation*/,
                      int /*anCount*/) const override
    {
        return mcTexts.value(qMakePair(QByteArray(acContext), QByteArray(acSource)));
    }
    bool isEmpty() const override { return mcTexts.isEmpty(); }

private:
    QHash<QPair<QByteArray, QByteArray>, QString> mcTexts;
};
