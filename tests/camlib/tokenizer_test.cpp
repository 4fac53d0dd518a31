// tokenizer_test.cpp - splitting text at delimiter characters, and environment look-up.
#include "configuration/Tokenizer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// Leading, repeated and trailing delimiters are all skipped: Remainder starts at the next token
// both after construction and after each NextToken.
TEST(tcTokenizerTest, CountsAndTakesTokensAcrossRepeatedDelimiters)
{
    tcTokenizer cTokenizer("  one  two   three  ", " ");
    EXPECT_EQ(cTokenizer.CountTokens(), 3);
    EXPECT_EQ(cTokenizer.CountTokens(), 3); // counting leaves the text alone
    EXPECT_EQ(cTokenizer.Remainder(), "one  two   three  ");

    EXPECT_EQ(cTokenizer.NextToken(), "one");
    EXPECT_EQ(cTokenizer.Remainder(), "two   three  ");
    EXPECT_EQ(cTokenizer.NextToken(), "two");
    EXPECT_EQ(cTokenizer.NextToken(), "three");
    EXPECT_EQ(cTokenizer.Remainder(), "");
    // A used-up tokenizer gives an empty token and a count of 0 rather than failing.
    EXPECT_EQ(cTokenizer.NextToken(), "");
    EXPECT_EQ(cTokenizer.CountTokens(), 0);
}

TEST(tcTokenizerTest, EmptyTextOrDelimitersLeaveNothing)
{
    struct tsCase
    {
        const char* mText;
        const char* mDelimiters;
    };
    // An empty delimiter set yields no token even for 'abc', just like empty text or text made of
    // delimiters only.
    const tsCase cCases[] = {{"", " "}, {"abc", ""}, {"   ", " "}};
    for (const tsCase& cCase : cCases)
    {
        tcTokenizer cTokenizer(cCase.mText, cCase.mDelimiters);
        EXPECT_EQ(cTokenizer.Remainder(), "") << "'" << cCase.mText << "'";
        EXPECT_EQ(cTokenizer.CountTokens(), 0) << "'" << cCase.mText << "'";
        EXPECT_EQ(cTokenizer.NextToken(), "") << "'" << cCase.mText << "'";
    }
}

TEST(tcTokenizerTest, ExtraDelimitersApplyToOneCall)
{
    tcTokenizer cTokenizer("!env NAME = a value == x", " ");
    EXPECT_EQ(cTokenizer.NextToken(), "!env");
    // A set passed to one call replaces the own set for that call: with '=' alone, spaces are kept
    // in 'NAME ' and at the start of the remainder.
    EXPECT_EQ(cTokenizer.NextToken("="), "NAME ");
    EXPECT_EQ(cTokenizer.Remainder(), " a value == x");
    EXPECT_EQ(cTokenizer.NextToken(""), "a"); // empty extra set: own delimiters
    EXPECT_EQ(cTokenizer.NextToken(), "value");
    // '= ' skips the '==' and the spaces around it together.
    EXPECT_EQ(cTokenizer.NextToken("= "), "x");
}

TEST(tcTokenizerTest, NextIntConvertsDecimalTokens)
{
    // Each call takes one token even when it yields 0: 'x' gives 0, '0x10' stops after its 0,
    // '7abc' gives its leading 7 and 99999999999 gives INT_MAX.
    tcTokenizer cTokenizer("12 x -3 0x10 7abc 99999999999", " ");
    EXPECT_EQ(cTokenizer.NextInt(), 12);
    EXPECT_EQ(cTokenizer.NextInt(), 0);
    EXPECT_EQ(cTokenizer.NextInt(), -3);
    EXPECT_EQ(cTokenizer.NextInt(), 0); // decimal only
    EXPECT_EQ(cTokenizer.NextInt(), 7);
    EXPECT_EQ(cTokenizer.NextInt(), 2147483647); // clamped, not wrapped
    EXPECT_EQ(cTokenizer.NextInt(), 0);          // nothing left
}

TEST(SplitStringTest, GivesNonEmptyTokensInOrder)
{
    struct tsCase
    {
        const char* mText;
        const char* mDelimiters;
        std::vector<std::string> mExpected;
    };
    // Empty pieces between or around delimiters are dropped, several characters may split one
    // text, and an empty delimiter set gives nothing at all.
    const tsCase cCases[] = {
        {"239.1.2.3:5000", ":", {"239.1.2.3", "5000"}},
        {"udp:host/1234/bin", ":/", {"udp", "host", "1234", "bin"}},
        {"::a::b::", ":", {"a", "b"}},
        {":::", ":", {}},
        {"", ":", {}},
        {"cout", ":/", {"cout"}},
        {"cout", "", {}},
    };
    for (const tsCase& cCase : cCases)
        EXPECT_EQ(SplitString(cCase.mText, cCase.mDelimiters), cCase.mExpected)
            << "'" << cCase.mText << "' at '" << cCase.mDelimiters << "'";
}

// Set-but-empty returns the empty string, not the default; unsetting at both ends keeps the test
// from depending on or leaving the variable.
TEST(GetEnvOrDefaultTest, SetEvenIfEmptyWinsOverDefault)
{
    const char* const cName = "VXT_TOKENIZER_ENV";
    ::unsetenv(cName);
    EXPECT_EQ(GetEnvOrDefault(cName, "fallback"), "fallback");
    ::setenv(cName, "", 1);
    EXPECT_EQ(GetEnvOrDefault(cName, "fallback"), "");
    ::setenv(cName, "value", 1);
    EXPECT_EQ(GetEnvOrDefault(cName, "fallback"), "value");
    ::unsetenv(cName);
}
} // namespace
