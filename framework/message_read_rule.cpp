#include "framework/message_read_rule.h"

MessageRead MessageReadRule::Judge(int getMessageResult)
{
    if (getMessageResult != -1) {
        m_failuresInARow = 0;
        return getMessageResult == 0 ? MessageRead::Quit : MessageRead::Message;
    }
    ++m_failuresInARow;
    return m_failuresInARow >= kFailuresThatEndALoop ? MessageRead::Broken : MessageRead::Skip;
}
