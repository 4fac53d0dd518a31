// The IPv4 address record: conversion of dotted texts and names, its text and port, and a text
// buffer that belongs to each record.
#include "sockets/SockAddr.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

// For each case the record must give the text in dotted form, Port() in host order, sin_port in
// network order, the family AF_INET and Length() of 16, the size of a sockaddr_in.
TEST(SocketAddress, SetConvertsTextsAndFormatsThem)
{
    struct tsCase
    {
        const char* Host;
        uint16_t Port;
        const char* Text;
    };
    const tsCase kCases[] = {
        {"127.0.0.1", 80, "127.0.0.1"},  {"255.255.255.255", 1, "255.255.255.255"},
        {"10.1.2.3", 65535, "10.1.2.3"}, {"127.1", 9, "127.0.0.1"}, // the short dotted form
        {nullptr, 0, "0.0.0.0"},         {"localhost", 7, "127.0.0.1"},
    };
    for (const tsCase& lrCase : kCases)
    {
        SCOPED_TRACE(lrCase.Host ? lrCase.Host : "(none)");
        HSockAddr lcAddress(lrCase.Host, lrCase.Port);
        EXPECT_STREQ(lcAddress.Text(), lrCase.Text);
        EXPECT_EQ(lcAddress.Port(), lrCase.Port);
        EXPECT_EQ(lcAddress.Ipv4().sin_port, htons(lrCase.Port));
        EXPECT_EQ(lcAddress.Ipv4().sin_family, AF_INET);
        EXPECT_EQ(lcAddress.Length(), 16u);
    }
}

TEST(SocketAddress, TextIsKeptInEachRecord)
{
    HSockAddr lcFirst("1.2.3.4", 1);
    HSockAddr lcSecond("5.6.7.8", 2);
    // The pointers are taken before Set so the test can show that rewriting one record leaves the
    // other's text untouched.
    const char* lcFirstText = lcFirst.Text();
    const char* lcSecondText = lcSecond.Text();
    // Different pointers show that each record owns its own text buffer instead of sharing one.
    EXPECT_NE(lcFirstText, lcSecondText);
    EXPECT_STREQ(lcFirstText, "1.2.3.4");
    EXPECT_STREQ(lcSecondText, "5.6.7.8");

    lcFirst.Set("9.8.7.6", 3);
    EXPECT_STREQ(lcFirst.Text(), "9.8.7.6");
    EXPECT_EQ(lcFirst.Port(), 3);
    // The pointer taken before the first record was changed still reads the second record's own
    // text.
    EXPECT_STREQ(lcSecondText, "5.6.7.8");
}
