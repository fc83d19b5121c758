#pragma once

// What a message loop does with each answer of GetMessage. A failed read now
// and then is one message the system could not hand over (Wine, for one,
// cannot carry a text of a million characters between processes): that
// message is lost and the loop goes on. Failures that keep coming mean the
// queue cannot be read at all: the loop then ends as failed rather than spin
// for ever.

enum class MessageRead {
    Message, // a message to handle
    Quit,    // WM_QUIT: the loop ends
    Skip,    // a failed read: go on with the next message
    Broken,  // a run of failed reads: the loop ends as failed
};

// One per run of a loop: it counts the failed reads in a row.
class MessageReadRule {
public:
    // Failed reads in a row that end a loop; any message read in between
    // starts the count again.
    static constexpr int kFailuresThatEndALoop = 100;

    // `getMessageResult` is GetMessage's answer: -1 for a failure, 0 for
    // WM_QUIT, anything else for a message.
    MessageRead Judge(int getMessageResult);

private:
    int m_failuresInARow = 0;
};
