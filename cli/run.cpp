#include "cli/run.h"

#include "calc/count_text.h"
#include "cli/alloy_list.h"
#include "cli/command_line.h"
#include "cli/cut_answer.h"
#include "cli/exit_status.h"
#include "cli/list_conversion.h"
#include "cli/list_input.h"
#include "cli/list_output.h"
#include "cli/output_file.h"
#include "cli/pipe_answer.h"
#include "cli/totals_answer.h"
#include "cli/workbook_answer.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {
namespace {

constexpr std::string_view StandardInput = "-";
constexpr std::string_view StandardInputName = "(стандартный ввод)";
constexpr std::string_view CannotWrite = "не удаётся записать результат";

void Write(std::FILE* file, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), file);
}

// Whether all of `text` left the program: a full disk or a closed output
// fails the write or the flush.
bool Delivered(std::FILE* file, std::string_view text) {
    return std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
}

// "vemlo-calc: где: что", as compilers and grep say it.
void Complain(std::string_view where, std::string_view what) {
    std::string line = "vemlo-calc: ";
    if (!where.empty())
        line.append(where).append(": ");
    line.append(what).append("\n");
    Write(stderr, line);
}

std::string At(std::string_view name, std::size_t line) {
    return std::string(name) + ":" + calc::TextFromCount(line);
}

// What the second reading of an input does: gives the exit status of the
// records it read, and tells where they stand through `complain`.
using Complaint = std::function<void(std::size_t line, std::string_view reason)>;
using InputUse = std::function<int(estimate::csv::Reader&, const Complaint&)>;

// One input of the list: checked whole before anything of it is used.
int ReadInput(const std::string& path, const InputUse& use) {
    // An empty name is shown, so that the complaint names what was given.
    const std::string name = path == StandardInput ? std::string(StandardInputName)
                             : path.empty()        ? std::string("«»")
                                                   : path;
    ListInput input(path);
    if (!input.opened()) {
        Complain(name, input.openFault());
        return ExitStatus::Failure;
    }

    {
        // Gone before the conversion, with the memory it read in.
        estimate::csv::Reader check = input.reader();
        check.skipToEnd();
        if (!input.fault().empty()) {
            Complain(input.faultLine() > 0 ? At(name, input.faultLine()) : std::string(name),
                     input.fault());
            return ExitStatus::Failure;
        }
        if (const auto& error = check.error()) {
            Complain(At(name, error->line), error->message);
            return ExitStatus::Failure;
        }
    }

    estimate::csv::Reader reader = input.reader();
    const int status = use(reader, [&](std::size_t line, std::string_view reason) {
        Complain(At(name, line), reason);
    });
    // The input changed between the readings, or its copy could not be read.
    if (!input.fault().empty() || reader.error()) {
        Complain(reader.error() ? At(name, reader.error()->line) : std::string(name),
                 reader.error() ? reader.error()->message : input.fault());
        return ExitStatus::Failure;
    }
    return status;
}

std::vector<std::string> InputsOf(const std::vector<std::string>& files) {
    return files.empty() ? std::vector<std::string>{std::string(StandardInput)} : files;
}

// The list's records, and with an offer its totals after the last file's.
int ConvertInputs(const Command& command) {
    ListOutput output(stdout, stderr);
    const estimate::Offer* offer = command.offer ? &*command.offer : nullptr;
    estimate::OfferSum sum;
    const InputUse convert = [&](estimate::csv::Reader& reader, const Complaint& complain) {
        return ConvertList(reader, output, complain, offer, &sum) > 0 ? ExitStatus::SomeInvalid
                                                                      : ExitStatus::AllPipes;
    };
    int status = ExitStatus::AllPipes;
    for (const std::string& path : InputsOf(command.files)) {
        status = std::max(status, ReadInput(path, convert));
        if (!output.flush()) {
            Complain({}, CannotWrite);
            return ExitStatus::Failure;
        }
    }
    if (offer && status != ExitStatus::Failure) {
        output.records(
            TotalsRecordsBytes(estimate::OfferTotalsOf(sum, *offer), *offer, output.lastHeader()));
        if (!output.flush()) {
            Complain({}, CannotWrite);
            return ExitStatus::Failure;
        }
    }
    return status;
}

// The status, or a failure when the answer could not be written.
int Answered(std::string_view out, int status) {
    if (Delivered(stdout, out))
        return status;
    Complain({}, CannotWrite);
    return ExitStatus::Failure;
}

// The files make one list, read whole: false when one cannot be read.
bool CollectInputs(const std::vector<std::string>& files, std::vector<estimate::ListRow>& rows) {
    const InputUse collect = [&](estimate::csv::Reader& reader, const Complaint&) {
        CollectRows(reader, rows);
        return ExitStatus::AllPipes;
    };
    for (const std::string& path : InputsOf(files)) {
        if (ReadInput(path, collect) == ExitStatus::Failure)
            return false;
    }
    return true;
}

// The list's totals alone, as JSON; the rows that are no pipe are named.
int AnswerTotals(const Command& command) {
    std::vector<estimate::ListRow> rows;
    if (!CollectInputs(command.files, rows))
        return ExitStatus::Failure;
    estimate::PositionList list;
    list.assign(std::move(rows));
    for (std::size_t row = 0; row < list.size(); ++row) {
        if (!list.values(row).valid())
            Complain("позиция " + calc::TextFromCount(row + 1), list.faultText(row));
    }
    return Answered(TotalsJson(estimate::OfferTotalsOf(list, *command.offer), *command.offer),
                    list.totals().invalidCount > 0 ? ExitStatus::SomeInvalid
                                                   : ExitStatus::AllPipes);
}

// Nothing is planned when a file cannot be read.
int AnswerCutPlan(const Command& command) {
    std::vector<estimate::ListRow> rows;
    if (!CollectInputs(command.files, rows))
        return ExitStatus::Failure;
    const CutAnswer answer = AnswerCut(std::move(rows), command.cut, command.json);
    for (const std::string& reason : answer.reasons)
        Complain({}, reason);
    return Answered(answer.out,
                    answer.reasons.empty() ? ExitStatus::AllPipes : ExitStatus::SomeInvalid);
}

// The list, and its plan with --cut, as a workbook; no file is written when
// an input cannot be read.
int WriteWorkbook(const Command& command) {
    std::vector<estimate::ListRow> rows;
    if (!CollectInputs(command.files, rows))
        return ExitStatus::Failure;
    const WorkbookAnswer answer =
        AnswerWorkbook(std::move(rows), command.mode == Mode::Cut ? &command.cut : nullptr,
                       command.offer.value_or(estimate::Offer{}));
    for (const std::string& reason : answer.reasons)
        Complain({}, reason);
    const std::optional<std::string> fault =
        answer.fault.empty() ? WriteOutputFile(command.xlsx, answer.bytes) : answer.fault;
    if (fault) {
        Complain(command.xlsx, *fault);
        return ExitStatus::Failure;
    }
    return answer.reasons.empty() ? ExitStatus::AllPipes : ExitStatus::SomeInvalid;
}

// The reason goes first, before the answer leaves, as it always has.
int AnswerOnePipe(const Command& command) {
    const PipeAnswer answer = AnswerPipe(command.pipe, command.json, command.wantedMass);
    if (!answer.fault.empty())
        Complain({}, answer.fault);
    return Answered(answer.out,
                    answer.fault.empty() ? ExitStatus::AllPipes : ExitStatus::SomeInvalid);
}

} // namespace

int Run(int argc, const char* const* argv) {
    // A reader that went away is an output that cannot be written, said so
    // with status 2, not a silent end by the signal.
    std::signal(SIGPIPE, SIG_IGN);
    const std::variant<Command, Reply> read = ReadCommandLine(argc, argv);
    if (const Reply* reply = std::get_if<Reply>(&read)) {
        Write(stderr, reply->err);
        return reply->out.empty() ? reply->status : Answered(reply->out, reply->status);
    }
    const Command& command = std::get<Command>(read);
    if (!command.xlsx.empty())
        return WriteWorkbook(command);
    switch (command.mode) {
    case Mode::Alloys:
        return Answered(AlloyListText(), ExitStatus::AllPipes);
    case Mode::Pipe:
        return AnswerOnePipe(command);
    case Mode::Cut:
        return AnswerCutPlan(command);
    case Mode::List:
        break;
    }
    return command.json ? AnswerTotals(command) : ConvertInputs(command);
}

} // namespace cli
