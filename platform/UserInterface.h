// How code without Qt reaches the user. The windows implement it; tests and tools script it.
#pragma once

#include <optional>
#include <string>
#include <vector>

enum class TMessageIcon { None, Information, Question, Exclamation, Stop };
enum class TAnswer { Ok, Cancel, Yes, No, All };

struct TMessage {
    std::string Text;
    std::string Title; // empty for the program's name
    TMessageIcon Icon = TMessageIcon::None;
    std::vector<TAnswer> Buttons{TAnswer::Ok};
};

struct TFileChoice {
    std::string Title;
    std::string Filter; // "Description|*.a|Description|*.b"
    std::string InitialDir;
    bool MayBeNew = false; // a name that no file has yet is taken too
};

// The newest object alive is the one that User() returns.
class TUserInterface {
public:
    TUserInterface();
    TUserInterface(const TUserInterface&) = delete;
    TUserInterface& operator=(const TUserInterface&) = delete;
    virtual ~TUserInterface();

    // A box that is closed without an answer gives Cancel, or No when it has no Cancel button.
    virtual TAnswer MessageBox(const TMessage& message) = 0;

    // Nothing when the user cancels.
    virtual std::optional<std::string> ChooseFile(const TFileChoice&) { return std::nullopt; }
    virtual std::optional<std::string> ChooseDirectory(const std::string& /*start*/) { return std::nullopt; }

    virtual void SetHourglass(bool /*shown*/) {}

    // Lets the windows paint and take input. It costs next to nothing when the last time was less than
    // a frame ago, so call it as often as you like.
    virtual void ProcessMessages() {}

private:
    TUserInterface* Previous;
};

// Raises std::logic_error when the program has set up none.
TUserInterface& User();

// Shows the hourglass while it lives.
class [[nodiscard]] THourglass {
public:
    THourglass();
    THourglass(const THourglass&) = delete;
    THourglass& operator=(const THourglass&) = delete;
    ~THourglass();
};
