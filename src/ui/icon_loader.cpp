#include "ui/icon_loader.h"

#include <system_error>

#include "platform/com_apartment.h"

namespace wq::ui {

namespace {

// The rows of one paint ask one after another, each as the last answer comes
// back; a thread started for each cost the paint milliseconds apiece.
constexpr std::chrono::seconds kIdleWait{1};

}  // namespace

IconLoader::IconLoader(ErrorReport& errors, Answered answered)
    : errors_(errors),
      answered_(std::move(answered)),
      wake_(std::make_unique<WakeWindow>(errors, [this] { HandOver(); })) {}

IconLoader::~IconLoader() {
    Forget();
    {
        std::lock_guard lock(mutex_);
        closing_ = true;  // the thread leaves without its idle wait
    }
    asked_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void IconLoader::Ask(IconQuestion question) {
    std::lock_guard lock(mutex_);
    questions_.push_back(std::move(question));
    if (answering_) {
        asked_.notify_one();
        return;
    }
    // The last thread said it was done under this lock, so it is only leaving.
    if (thread_.joinable()) thread_.join();
    try {
        thread_ = std::thread([this] { AnswerAll(); });
        answering_ = true;
    } catch (const std::system_error&) {
        questions_.clear();  // no thread: the rows stay without images
    }
}

void IconLoader::Forget() {
    std::lock_guard lock(mutex_);
    questions_.clear();
    answers_.clear();
}

// COM is closed before the thread says it is done, so that a later Ask only
// waits for the thread's exit itself.
void IconLoader::AnswerAll() {
    do {
        ComApartment com;
        while (std::optional<IconQuestion> question = NextQuestion()) Answer(*question);
    } while (!Done());
}

std::optional<IconQuestion> IconLoader::NextQuestion() {
    std::unique_lock lock(mutex_);
    asked_.wait_for(lock, kIdleWait, [this] { return !questions_.empty() || closing_; });
    if (questions_.empty()) return std::nullopt;
    IconQuestion question = std::move(questions_.front());
    questions_.pop_front();
    return question;
}

void IconLoader::Answer(const IconQuestion& question) {
    int image = 0;
    try {
        image = question.lookup();
    } catch (...) {
        return;  // the row stays without an image
    }
    std::lock_guard lock(mutex_);
    answers_.push_back({question.epoch, question.row, image});
    if (!wakePosted_) wakePosted_ = wake_->Wake();
}

// Questions asked while COM was being closed keep the thread going.
bool IconLoader::Done() {
    std::lock_guard lock(mutex_);
    if (!questions_.empty()) return false;
    answering_ = false;
    return true;
}

void IconLoader::HandOver() {
    std::vector<IconAnswer> answers;
    {
        std::lock_guard lock(mutex_);
        wakePosted_ = false;
        answers.swap(answers_);
    }
    if (!answers.empty()) RunReportingErrors(errors_, [&] { answered_(answers); });
}

}  // namespace wq::ui
