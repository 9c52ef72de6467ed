/*
 * Reads the command line with CLI11 into either a Command to run or a Reply to print. CommandLine
 * binds every option to a text member, or directly to the Command's fields, before parsing. read
 * then parses, refuses any unknown leftover argument, and hands over to decide. decide checks
 * which option groups were given and picks the mode: alloys, cut, list (with an optional offer) or
 * one pipe. For one pipe, the shape is resolved and decimal points are turned into commas. Each
 * refusal becomes a Reply with a failure status and a message on standard error.
 */
#include "cli/command_line.h"

#include "alloys/alloy_lookup.h"
#include "calc/number_text.h"
#include "calc/pipe.h"
#include "calc/shape_names.h"
#include "cli/exit_status.h"
#include "cli/help_format.h"
#include "estimate/formats/csv_columns.h"
#include "estimate/list/shape_names.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <tuple>

namespace cli {
namespace {

// Starts every usage error message and the version line.
constexpr const char* Program = "vemlo-calc";

constexpr const char* Description =
    "vemlo-calc — масса и площадь боковой поверхности алюминиевых труб,\n"
    "цифра в цифру как в окне «Масса и площадь AL труб».\n";

// Handed to the RussianHelp formatter, which places it in the help text.
constexpr const char* Usage =
    "Использование:\n"
    "  vemlo-calc [ФАЙЛ...]                      список труб в CSV\n"
    "  vemlo-calc --shape ФОРМА --size ЧИСЛО ...  одна труба\n"
    "  vemlo-calc --cut [--stock ММ[:ШТ]...] [ФАЙЛ...]\n"
    "                                            раскрой списка\n"
    "  vemlo-calc --vat 22 [--markup 5] [ФАЙЛ...]  список с итогами сметы\n"
    "  vemlo-calc --xlsx КНИГА.xlsx [--cut ...] [ФАЙЛ...]\n"
    "                                            смета в книге Excel\n"
    "  vemlo-calc --alloys                       список сплавов\n";

// Printed after the option list in the help text.
constexpr const char* Footer =
    "Десятичный разделитель — запятая или точка: «2,5» и «2.5» — одно число,\n"
    "в параметрах и в CSV; запятая и точка вместе («1.000,5») — не число.\n"
    "\n"
    "Одна труба: ответ — «S бок, мм.кв.» и «Масса, кг» по строке, подпись и\n"
    "значение через табуляцию (для формы «площадь» — только масса); с --json —\n"
    "объект {\"lateralArea\": …, \"mass\": …, \"error\": …} с теми же текстами.\n"
    "Форму задаёт --shape или один из параметров --diameter, --side, --width,\n"
    "--area. Без сплава или с неверным числом ответ пуст, а причина выводится\n"
    "на стандартный поток ошибок.\n"
    "\n"
    "С --mass вместо --count: сколько труб длины --length дают не меньше этой\n"
    "массы (в кг, или в тоннах с «т»: «0,5т»); ответ — ещё «Количество» и\n"
    "«Длина всего, м», с --json — числа \"count\" и \"metres\".\n"
    "\n"
    "Список: CSV с заголовком, разделитель «;», кавычки по RFC 4180, UTF-8 (с\n"
    "BOM или без), UTF-16 с BOM или windows-1251. Столбцы ищутся по названиям:\n"
    "Позиция, Форма, Размер, Высота, Стенка, Радиус, Длина, Количество, Сплав,\n"
    "Знаков, «Цена, руб», «Цена за» (кг, т, м или шт; без столбца — кг),\n"
    "«Покрытие, руб/м²»; недостающий столбец читается как пустой, «Цена, руб/кг»\n"
    "— как цена за кг. Читаются и заголовки окна «Смета»: «Сечение» («Ø20×2»),\n"
    "«Длина, мм», «Кол-во, шт». На выходе те же строки в UTF-8 с BOM и концами\n"
    "строк CRLF, с заполненными «Длина всего, м», «S бок, м²» (и «S бок, мм.кв.»,\n"
    "если такой столбец есть), «Масса, кг», «Масса 1 м, кг», «Метров в тонне»,\n"
    "«Стоимость, руб» (если есть столбец цены или покрытия) и «Ошибка»; каких\n"
    "из них нет во входе, те добавляются в конец\n"
    "заголовка и каждой строки. Остальные столбцы переходят без изменений.\n"
    "Строка может дать вместо количества массу заказа: где «Количество» пусто,\n"
    "а столбец «Масса заказа, кг» задан («500», «0,5 т»), количество — наименьшее\n"
    "число труб с массой не меньше заданной, и оно выводится в «Количество»\n"
    "(столбец добавляется, если его нет); заданное количество главнее массы.\n"
    "Неверная масса — причина в «Ошибка», строка не идёт в итоги.\n"
    "Файлы выводятся подряд, как один список: заголовок повторяется, только\n"
    "если он отличается от предыдущего. Строка файла и поле в кавычках — не\n"
    "длиннее 1048576 байт.\n"
    "\n"
    "Раскрой (--cut): строки списка с одним сечением и сплавом режутся из\n"
    "заготовок длины --stock (6000 мм, если не задано; несколько --stock —\n"
    "несколько длин; «6000:4» — 4 заготовки каждой группы уже на складе,\n"
    "они идут в дело первыми). Между деталями — пропил --kerf, с каждой\n"
    "заготовки срезается торец --trim; остаток не короче --min-offcut —\n"
    "деловой, короче — отход. Длин заготовок — не больше 20; в группе — не\n"
    "больше 100000 деталей, иначе её раскрой не строится.\n"
    "Цель: меньше всего купленной длины (заготовок), затем меньше разных\n"
    "раскроев, затем длиннее деловой остаток; «Оптимально: да» — план\n"
    "достигает нижней оценки, лучше не бывает; «не доказано» — не достигает,\n"
    "но лучшего может и не быть. Ответ — CSV (UTF-8 с BOM,\n"
    "«;», CRLF): по строке на раскрой, итог группы с массой и стоимостью\n"
    "закупки и деталей и долей длины в деле, причины. С --json — объект\n"
    "{\"bars\": заготовок купить, \"groups\": [{\"section\", \"alloy\", \"bars\",\n"
    "\"optimal\", \"patterns\", \"offcuts\", …}], \"errors\": […]}. Файлы читаются как один\n"
    "список, целиком; строки, которые не раскроить, и детали длиннее\n"
    "заготовки называются с причиной, остальное раскраивается.\n"
    "\n"
    "Смета (--vat, --markup, --prices-include-vat, --vat-by-lines, --totals):\n"
    "после строк списка — записи итогов, как в окне «Смета»: «Итого без НДС»,\n"
    "«НДС 22 %», «Всего с НДС» (с --prices-include-vat — «Итого», «в т.ч. НДС\n"
    "22 %», «Всего к оплате»), подпись в «Позиция», сумма в «Стоимость, руб».\n"
    "Стоимость строки — количество в единице цены, как оно выведено, на цену\n"
    "(с наценкой — до копеек), до копеек. С --json вместо CSV — объект\n"
    "{\"net\", \"vat\", \"gross\", \"lines\": [{\"label\", \"amount\"}],\n"
    "\"error\"} с итогами. Ставка по умолчанию — 22 %.\n"
    "\n"
    "Книга Excel (--xlsx): тот же список, что выводится в CSV, в файле XLSX,\n"
    "как его выгружает окно «Смета»: лист «Смета» с позициями, итогами и\n"
    "суммами с НДС (числа — числами, в русском формате), с --cut ещё лист\n"
    "«Раскрой». На стандартный вывод ничего не идёт; строки, которые не\n"
    "описывают трубу, называются на стандартном потоке ошибок.\n"
    "\n"
    "Код выхода:\n"
    "  0  все строки (или одна труба) описывают трубу; в раскрое — все\n"
    "     детали раскроены\n"
    "  1  некоторые строки не описывают трубу: причина — в столбце «Ошибка» и\n"
    "     на стандартном потоке ошибок с номером строки; в раскрое — не все\n"
    "     детали раскроены, причины там же\n"
    "  2  ошибка в параметрах, файл, который не удаётся прочитать как CSV\n"
    "     (из такого файла ничего не выводится), слишком длинная строка или\n"
    "     поле, или результат (и книга --xlsx), который не удаётся записать";

// These names serve as help headings, and given() also matches options by them. Putting an option
// in a group therefore decides which mode it counts towards.
constexpr const char* PipeGroup = "Одна труба";
constexpr const char* CutGroup = "Раскрой";
constexpr const char* OfferGroup = "Смета";
constexpr const char* OtherGroup = "Прочее";
// The placeholder shown in help for options that take a number.
constexpr const char* Number = "ЧИСЛО";

// The main dimension is one box of the window; these names also say which
// shape it belongs to, so that "--diameter 20" needs no "--shape".
struct MainDimensionOption {
    const char* names;
    // Empty for --size, which leaves the shape to --shape.
    std::optional<calc::ShapeKind> shape;
    const char* description;
};
// Index i here matches mainDimensions_[i] and mainDimensionOptions_[i]. resolveShape walks all
// three arrays together.
constexpr std::array<MainDimensionOption, 5> MainDimensionOptions = {{
    {"-D,--size", std::nullopt,
     "диаметр, сторона или ширина, мм;\nдля формы «площадь» — площадь сечения, мм²"},
    {"--diameter", calc::ShapeKind::Round, "диаметр, мм, и форма «круглая»"},
    {"--side", calc::ShapeKind::Square, "сторона, мм, и форма «квадратная»"},
    {"--width", calc::ShapeKind::Rectangular, "ширина, мм, и форма «прямоугольная»"},
    {"--area", calc::ShapeKind::GivenArea, "площадь сечения, мм², и форма «площадь»"},
}};

// An option whose value goes straight into one input text of the pipe.
struct InputOption {
    const char* names;
    calc::PipeInput input;
    const char* description;
};
constexpr std::array<InputOption, 5> OtherInputOptions = {{
    {"-H,--height", calc::PipeInput::Height, "высота, мм (прямоугольная)"},
    {"-t,--wall", calc::PipeInput::Wall, "стенка, мм"},
    {"-R,--radius", calc::PipeInput::CornerRadius,
     "наружный радиус скругления, мм\n(квадратная, прямоугольная)"},
    {"-L,--length", calc::PipeInput::Length, "длина, мм"},
    {"-N,--count", calc::PipeInput::Count, "количество труб, шт."},
}};

// Russian names are tried first, through the list's own lookup, and English names second.
// Whichever matches decides the shape.
std::optional<calc::ShapeKind> ShapeFromOption(std::string_view text) {
    if (const std::optional<calc::ShapeKind> shape = estimate::ShapeFromName(text))
        return shape;
    return calc::ShapeFromEnglishName(text);
}

std::string QuotedShapeName(calc::ShapeKind shape) {
    return "«" + std::string(calc::ShapeName(shape)) + "»";
}

// Nothing goes to standard output. The message goes to standard error, prefixed with the program
// name and followed by a pointer to --help.
Reply UsageError(const std::string& message) {
    return {ExitStatus::Failure,
            {},
            std::string(Program) + ": " + message + "\nСправка: vemlo-calc --help\n"};
}

// The options, bound to the texts they fill, and the checks of the
// combinations that CLI11 cannot express.
class CommandLine {
public:
    // Every option is defined here, before any parse.
    CommandLine() : app_(Description, Program) {
        app_.formatter(std::make_shared<RussianHelp>(Usage));
        app_.footer(Footer);
        // Unknown options are collected rather than refused, so that the
        // message about them can be in Russian.
        app_.allow_extras();
        // Positional arguments fill command_.files. decide forbids them alongside --alloys and
        // alongside one-pipe options.
        app_.add_option("files", command_.files,
                        "CSV-файл списка; «-» или ни одного —\nстандартный ввод")
            ->option_text("ФАЙЛ...");
        definePipeOptions();
        defineCutOptions();
        defineOfferOptions();
        // The file name stays in xlsxOption_ until decide has checked how it combines with the
        // other options.
        app_.add_option("--xlsx", xlsxOption_,
                        "записать список (с --cut — и раскрой)\nв книгу Excel вместо CSV")
            ->option_text("КНИГА")
            ->group(OtherGroup);
        app_.add_flag("--alloys", alloys_,
                      "82 сплава по строке: позиция, текст списка,\nобозначение, второе "
                      "обозначение, плотность")
            ->group(OtherGroup);
        app_.set_help_flag("-h,--help", "эта справка")->group(OtherGroup);
        // CLI11 reports --version by throwing CallForVersion with this text, which read catches.
        app_.set_version_flag("--version", std::string(Program) + " " + VEMLO_VERSION, "версия")
            ->group(OtherGroup);
    }

    // CLI11 reports help and version requests by exceptions. Both are answered with the AllPipes
    // status and their text on standard output. Any other parse error becomes a usage error
    // carrying CLI11's message.
    std::variant<Command, Reply> read(int argc, const char* const* argv) {
        try {
            app_.parse(argc, argv);
        } catch (const CLI::CallForHelp&) {
            return Reply{ExitStatus::AllPipes, app_.help(), {}};
        } catch (const CLI::CallForVersion& version) {
            return Reply{ExitStatus::AllPipes, version.what() + std::string("\n"), {}};
        } catch (const CLI::ParseError& error) {
            return UsageError(error.what());
        }
        // Because allow_extras is set, unknown arguments end up here instead of making parse
        // throw. The first one that is not "--" is refused.
        for (const std::string& extra : app_.remaining()) {
            // CLI11 hands back the "--" that ends the options among the extras.
            if (extra != "--")
                return UsageError("неизвестный параметр «" + extra + "»");
        }
        // Only a clean parse reaches the checks of how the options combine.
        return decide();
    }

private:
    void definePipeOptions() {
        // The name is checked while parsing, so an unknown shape is refused at once. Whether it
        // agrees with the main dimension's name is left to resolveShape.
        namingOption("-s,--shape", shapeText_,
                     "круглая, квадратная, прямоугольная или площадь\n"
                     "(а также 0–3 или round, square, rectangular, area)",
                     "ФОРМА", [](const std::string& text) {
                         // An empty string tells CLI11 the value is accepted. Any other string is
                         // its error message.
                         return ShapeFromOption(text) ? std::string()
                                                      : "неизвестная форма сечения «" + text + "»";
                     });
        // Each Option pointer is kept so that resolveShape can ask which names were given and read
        // their names.
        for (std::size_t i = 0; i < MainDimensionOptions.size(); ++i) {
            mainDimensionOptions_[i] = textOption(MainDimensionOptions[i].names, mainDimensions_[i],
                                                  MainDimensionOptions[i].description, Number);
        }
        // These options write directly into the pipe's input texts, so decide only has to fix
        // their decimal separator.
        for (const InputOption& option : OtherInputOptions)
            textOption(option.names, command_.pipe.input(option.input), option.description, Number);
        // Parsing refuses a non-empty unknown alloy. decide looks the alloy up again to store the
        // result.
        namingOption("-a,--alloy", alloyText_, "«1560 (АМг6)» или одно обозначение: «1560», «АМг6»",
                     "СПЛАВ", [](const std::string& text) {
                         return alloys::FindAlloy(text) ? std::string()
                                                        : "неизвестный сплав «" + text +
                                                              "» (список: vemlo-calc --alloys)";
                     });
        textOption("-d,--decimals", command_.pipe.decimals, "знаков после запятой, 0 по умолчанию",
                   Number);
        // This option is kept so decide can tell whether --mass was given. Its placeholder is not
        // Number because a value such as «0,5т» is accepted.
        massOption_ =
            textOption("-m,--mass", wantedMass_,
                       "масса заказа, кг (или «0,5т»): число труб\nдлины --length", "МАССА");
        // --json is in the pipe group but also applies to lists and cuts. That is why the checks
        // for pipe options leave it out by name.
        app_.add_flag("-j,--json", command_.json, "ответ одним объектом JSON")->group(PipeGroup);
    }

    void defineCutOptions() {
        app_.add_flag("--cut", cut_, "раскрой списка: сколько заготовок купить\nи как их резать")
            ->group(CutGroup);
        // With allow_extra_args off, each --stock takes exactly one value. File names that follow
        // are not swallowed as more lengths, so several lengths need a repeated --stock.
        app_.add_option("--stock", stockTexts_,
                        "длина заготовки, мм, и число на складе\nпосле «:»; 6000 по умолчанию")
            ->allow_extra_args(false)
            ->option_text("ММ[:ШТ]")
            ->group(CutGroup);
        // Each entry pairs the option names with the text in command_.cut that receives the value.
        const std::array<std::tuple<const char*, std::string*, const char*>, 3> lengths = {{
            {"--kerf", &command_.cut.kerf, "ширина пропила, мм; 3 по умолчанию"},
            {"--trim", &command_.cut.trim, "торец заготовки, мм; 0 по умолчанию"},
            {"--min-offcut", &command_.cut.minOffcut,
             "деловой остаток не короче, мм;\n500 по умолчанию"},
        }};
        for (const auto& [names, text, description] : lengths)
            app_.add_option(names, *text, description)->option_text("ММ")->group(CutGroup);
    }

    void defineOfferOptions() {
        // offer_ reaches command_.offer only through decideOffer, after its texts are checked.
        app_.add_option("--vat", offer_.vatRate, "ставка НДС, %; 22 по умолчанию, 0 — без НДС")
            ->option_text("СТАВКА")
            ->group(OfferGroup);
        app_.add_option("--markup", offer_.markup, "наценка (+) или скидка (−), %")
            ->option_text("ПРОЦЕНТ")
            ->group(OfferGroup);
        app_.add_flag("--prices-include-vat", offer_.vatIncluded, "цены списка включают НДС")
            ->group(OfferGroup);
        app_.add_flag("--vat-by-lines", offer_.vatByLines, "НДС по строкам, а не с итога")
            ->group(OfferGroup);
        // totals_ is never read. The flag only makes given(OfferGroup) true, and that asks for
        // totals.
        app_.add_flag("--totals", totals_,
                      "итоги последними записями: без НДС, НДС,\nвсего (любой параметр сметы их "
                      "включает)")
            ->group(OfferGroup);
    }

    // The list as an offer, where an option of the offer or --json asks for
    // its totals; refused where a rate or a markup is no number.
    std::optional<Reply> decideOffer() {
        // Without any offer option and without --json, the list gets no offer and so no totals.
        if (!given(OfferGroup) && !command_.json)
            return std::nullopt;
        // The rate and the markup texts are each checked, and the first refusal is returned as a
        // usage error.
        for (const auto& [field, text] :
             {std::pair{estimate::OfferField::VatRate, &offer_.vatRate},
              std::pair{estimate::OfferField::Markup, &offer_.markup}}) {
            if (const std::optional<std::string> why = estimate::OfferRefusal(field, *text))
                return UsageError(*why);
        }
        // The offer is copied only after both checks pass.
        command_.offer = offer_;
        return std::nullopt;
    }

    // A text of the pipe. Given without a value, it is empty, as an empty
    // box of the window would be.
    CLI::Option* textOption(const char* names, std::string& text, const char* description,
                            const char* metavariable) {
        // Putting the option in PipeGroup means giving it asks for one pipe rather than a list.
        return app_.add_option(names, text, description)
            ->expected(0, 1)
            ->option_text(metavariable)
            ->group(PipeGroup);
    }

    // A text that names a shape or an alloy: `unknown` tells why one names
    // nothing, and CLI11 refuses it with that. An empty text names nothing
    // and is no error here: the pipe then lacks it, as the window does before
    // a choice.
    void namingOption(const char* names, std::string& text, const char* description,
                      const char* metavariable, std::string (*unknown)(const std::string&)) {
        // The validator sees an empty value as accepted, so a bare option without a value passes.
        textOption(names, text, description, metavariable)
            ->check(CLI::Validator(
                [unknown](std::string& value) {
                    return value.empty() ? std::string() : unknown(value);
                },
                ""));
    }

    // Whether an option of the group, other than `except`, is given.
    bool given(const char* group, const char* except = "") {
        // get_options with a filter returns the group's options except `except`. Its default ""
        // matches no option's name. Any of them with a nonzero count means the group was used.
        return std::ranges::any_of(app_.get_options([&](const CLI::Option* o) {
            return o->get_group() == group && o->get_name() != except;
        }),
                                   [](const CLI::Option* o) { return o->count() > 0; });
    }

    // The checks run in order: --alloys alone, then --xlsx, then offer options against cut or
    // pipe, then cut, then list, then one pipe.
    std::variant<Command, Reply> decide() {
        // --json is left out so that a list or a cut with --json is not taken for one pipe.
        const bool pipe = given(PipeGroup, "--json");
        const bool xlsx = app_.get_option("--xlsx")->count() > 0;
        // --alloys must stand alone: any pipe, cut, offer, json or xlsx option, or any file,
        // refuses it.
        if (alloys_) {
            if (pipe || command_.json || given(CutGroup) || given(OfferGroup) || xlsx ||
                !command_.files.empty())
                return UsageError("--alloys не совмещается с другими параметрами и файлами");
            command_.mode = Mode::Alloys;
            return command_;
        }
        // --xlsx given with an empty argument has no file name. The name is kept in command_ only
        // after every check here passes.
        if (xlsx) {
            if (xlsxOption_.empty())
                return UsageError("--xlsx: не задано имя файла книги");
            if (command_.json)
                return UsageError("--json и --xlsx не совмещаются: ответ — либо JSON, либо книга");
            if (pipe)
                return UsageError("--xlsx записывает список: параметры одной трубы не совмещаются");
            command_.xlsx = xlsxOption_;
        }
        // Offer options are refused with --cut or with one-pipe options: they only apply to a
        // plain list.
        if ((cut_ || pipe) && given(OfferGroup))
            return UsageError(
                "--vat, --markup и другие параметры сметы относятся к списку, не к раскрою и не "
                "к одной трубе");
        // A cut may still carry the workbook name set just above.
        if (cut_)
            return decideCut();
        // Without --cut, the cut's own options would go unused, so they are refused.
        if (given(CutGroup))
            return UsageError("--stock, --kerf, --trim и --min-offcut задают раскрой: нужен --cut");
        // A list: the mode stays at its default, List, and only the offer is left to decide.
        if (!pipe) {
            if (const std::optional<Reply> fault = decideOffer())
                return *fault;
            return command_;
        }
        // From here on, one-pipe options were given.
        if (!command_.files.empty())
            return UsageError("файлы и параметры одной трубы не совмещаются");
        command_.mode = Mode::Pipe;
        // With --mass, the count comes from the mass, so a --count given as well is refused.
        // wantedMass set means the mass was asked for, even when the text is empty.
        if (massOption_->count() > 0) {
            if (app_.get_option("--count")->count() > 0)
                return UsageError("--mass и --count не совмещаются: число труб следует из массы");
            command_.wantedMass = wantedMass_;
        }
        // The shape must be settled before the pipe's texts are used.
        if (const std::optional<Reply> fault = resolveShape())
            return *fault;
        // Parsing has already refused any non-empty unknown alloy, so only an empty text finds
        // nothing here.
        command_.pipe.alloy = alloys::FindAlloy(alloyText_);
        // "25.4" is 25,4, as a spreadsheet or a script writes it.
        for (std::string& text : command_.pipe.inputs)
            calc::MakeDecimalComma(text);
        // The decimals text gets the same conversion, e.g. "2.5" becomes "2,5".
        calc::MakeDecimalComma(command_.pipe.decimals);
        return command_;
    }

    std::variant<Command, Reply> decideCut() {
        // One-pipe options are refused with --cut, apart from --json.
        if (given(PipeGroup, "--json"))
            return UsageError("--cut и параметры одной трубы не совмещаются");
        command_.mode = Mode::Cut;
        // The default stock lengths are replaced only when at least one --stock was given.
        if (!stockTexts_.empty()) {
            command_.cut.stock.clear();
            for (const std::string& text : stockTexts_) {
                // "6000:4" splits into length "6000" and count "4". Without a colon, "6000" keeps
                // the whole text as the length and leaves the count empty.
                const std::size_t colon = text.find(':');
                command_.cut.stock.push_back({text.substr(0, colon), colon == std::string::npos
                                                                         ? std::string()
                                                                         : text.substr(colon + 1)});
            }
        }
        // Only the fault is used here: an empty fault means the cut settings are accepted.
        const std::string fault = estimate::ReadCutSettings(command_.cut).fault;
        if (!fault.empty())
            return UsageError(fault);
        return command_;
    }

    // The shape from --shape or from the name of the main dimension; the two
    // must agree, and the main dimension may be given under one name only.
    std::optional<Reply> resolveShape() {
        std::optional<calc::ShapeKind> shape = ShapeFromOption(shapeText_);
        const CLI::Option* given = nullptr;
        // Looks through the five main-dimension names, at most one of which may have been given.
        for (std::size_t i = 0; i < MainDimensionOptions.size(); ++i) {
            const CLI::Option* option = mainDimensionOptions_[i];
            if (option->count() == 0)
                continue;
            // A second given name is refused, and the message names both.
            if (given)
                return UsageError("размер задан дважды: " + given->get_name() + " и " +
                                  option->get_name());
            given = option;
            // Whatever name was used, the value lands in the single MainDimension input.
            command_.pipe.input(calc::PipeInput::MainDimension) = mainDimensions_[i];
            const std::optional<calc::ShapeKind> named = MainDimensionOptions[i].shape;
            // A name that implies a shape must agree with --shape: --diameter with --shape square
            // is refused.
            if (named && shape && *shape != *named)
                return UsageError(option->get_name() + " задаёт форму " + QuotedShapeName(*named) +
                                  ", а --shape — " + QuotedShapeName(*shape));
            // --size implies no shape, so the shape from --shape stays.
            shape = named ? named : shape;
        }
        // No --shape and only --size (or no size at all) leaves the shape unknown.
        if (!shape)
            return UsageError("не задана форма сечения: нужен --shape или один из --diameter, "
                              "--side, --width, --area");
        command_.pipe.shape = shape;
        return std::nullopt;
    }

    CLI::App app_;
    Command command_;
    bool alloys_ = false;
    bool cut_ = false;
    bool totals_ = false;
    estimate::Offer offer_;
    std::vector<std::string> stockTexts_;
    std::string xlsxOption_;
    std::string shapeText_;
    std::string alloyText_;
    std::string wantedMass_;
    // Points into app_, as do the pointers in mainDimensionOptions_, so they are valid only while
    // this object lives.
    CLI::Option* massOption_ = nullptr;
    std::array<std::string, MainDimensionOptions.size()> mainDimensions_;
    std::array<CLI::Option*, MainDimensionOptions.size()> mainDimensionOptions_{};
};

} // namespace

// Each call builds a fresh CommandLine, so no option values or counts carry over from an earlier
// read.
std::variant<Command, Reply> ReadCommandLine(int argc, const char* const* argv) {
    return CommandLine().read(argc, argv);
}

} // namespace cli
