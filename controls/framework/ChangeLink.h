#pragma once

// Change notices from a source (an image list, an action) to the clients linked to it. A client holds a link and
// registers it with the source; the source calls each link's OnChange whenever it changes, in order of
// registration. A link that goes takes itself off its source; a source that goes leaves its links without one.

#include "text/Function.h"

#include <algorithm>
#include <vector>

namespace tarnelo {

template <typename Source> class TChangeLinks;

template <typename Source> class TLinkTo {
public:
    TLinkTo() = default;
    TLinkTo(const TLinkTo&) = delete;
    TLinkTo& operator=(const TLinkTo&) = delete;
    ~TLinkTo() {
        if (sender_ != nullptr) {
            sender_->UnRegisterChanges(this);
        }
    }

    Source* Sender() const noexcept { return sender_; }

    Function<void(Source& sender)> OnChange;

private:
    friend class TChangeLinks<Source>;
    Source* sender_ = nullptr;
};

// The source's side: the links registered with it.
template <typename Source> class TChangeLinks {
public:
    explicit TChangeLinks(Source& source) noexcept : source_(source) {}
    TChangeLinks(const TChangeLinks&) = delete;
    TChangeLinks& operator=(const TChangeLinks&) = delete;
    ~TChangeLinks() {
        for (TLinkTo<Source>* link : links_) {
            link->sender_ = nullptr;
        }
    }

    // A link registered with another source moves here.
    void Register(TLinkTo<Source>* link) {
        if (link == nullptr) {
            return;
        }
        if (link->sender_ != nullptr && link->sender_ != &source_) {
            link->sender_->UnRegisterChanges(link);
        }
        link->sender_ = &source_;
        if (std::ranges::find(links_, link) == links_.end()) {
            links_.push_back(link);
        }
    }

    void Unregister(TLinkTo<Source>* link) noexcept {
        if (link == nullptr) {
            return;
        }
        links_.erase(std::ranges::remove(links_, link).begin(), links_.end());
        if (link->sender_ == &source_) {
            link->sender_ = nullptr;
        }
    }

    void Notify() {
        // A copy: a handler may unregister a link, its own or another (which may then be gone).
        const std::vector<TLinkTo<Source>*> links = links_;
        for (TLinkTo<Source>* link : links) {
            if (std::ranges::find(links_, link) != links_.end() && link->OnChange) {
                link->OnChange(source_);
            }
        }
    }

private:
    Source& source_;
    std::vector<TLinkTo<Source>*> links_;
};

} // namespace tarnelo
