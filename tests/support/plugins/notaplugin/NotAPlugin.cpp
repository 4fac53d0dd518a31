// NotAPlugin.cpp - an ordinary shared library without plugin metadata or plugin object.
extern "C" int VxNotAPluginAnswer()
{
    constexpr int kAnswer = 42;
    return kAnswer;
}
