// The notice of a newly shown signal.
#include "flow/signal_notice.h"

// Builds title and body from the shown signal alone; criteria are separated by line breaks, with
// none after the last.
TSignalNotice SignalNotice(const TShownSignal& shown) {
    TSignalNotice notice;
    notice.Title = shown.Pair.empty() ? shown.Signal : shown.Signal + u" on " + shown.Pair;
    for (std::size_t i = 0; i < shown.Criteria.size(); ++i) {
        if (i > 0) {
            notice.Body += u'\n';
        }
        notice.Body += u"Criterion ";
        // Index 0 prints as 1; a single digit serves up to nine criteria.
        notice.Body += static_cast<char16_t>(u'1' + i);
        notice.Body += shown.Criteria[i] ? u": met" : u": not met";
    }
    return notice;
}
