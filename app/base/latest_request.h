#pragma once

#include <cstdint>
#include <memory>

namespace nivaro {

// Overlapping loads of one state holder: the newest request wins. Every load takes a ticket when
// it starts; when its answer or its failure arrives, it may change the state only while its
// ticket is still the latest. An older answer or a late failure is then dropped instead of
// replacing newer contents, whatever order the network delivers them in.
//
// A ticket may outlive its holder (a task resumes after the screen has closed): once the holder
// is gone no ticket is the latest, so the check also stands in for a guard on the holder itself.
class LatestRequest {
public:
    class Ticket {
    public:
        Ticket() = default;
        // The newest request of a holder that still exists.
        bool isLatest() const {
            const std::shared_ptr<const std::uint64_t> generation = m_generation.lock();
            return generation && *generation == m_value;
        }

    private:
        friend class LatestRequest;
        Ticket(std::weak_ptr<const std::uint64_t> generation, std::uint64_t value)
            : m_generation(std::move(generation)), m_value(value) {}
        std::weak_ptr<const std::uint64_t> m_generation;
        std::uint64_t m_value = 0;
    };

    LatestRequest() = default;
    // Each holder counts its own requests.
    LatestRequest(const LatestRequest&) = delete;
    LatestRequest& operator=(const LatestRequest&) = delete;

    // A new request: every earlier ticket stops being the latest.
    [[nodiscard]] Ticket start() {
        ++*m_generation;
        return Ticket(m_generation, *m_generation);
    }

private:
    std::shared_ptr<std::uint64_t> m_generation = std::make_shared<std::uint64_t>(0);
};

} // namespace nivaro
