// ModalPoll.h - how often the framework tests look for the modal dialog they answer.
#pragma once

// Short enough that a dialog is answered at once, long enough not to spin the event loop.
constexpr int kModalPollMs = 10;
