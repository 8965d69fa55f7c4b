#include "cli/help_texts.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace korvex::cli {
namespace {

constexpr std::array kEnglishLines{
    HelpText{"", "korvex-cli: reads, writes and checks the GSM auto-dialer module"},
    HelpText{"--help", "Print this help message and exit"},
    HelpText{"--version", "Display program version information and exit"},
    HelpText{"--compact", "The compact module and program"},
    HelpText{"--language", "The language of messages and help: ru or en (default: the locale's; else ru, compact en)"},
    HelpText{"--port",
             "COMn, a device path, ftdi:SERIAL or ftdi:first (an FTDI cable in bit-bang mode), sim:FILE or "
             "demo (default: $KORVEX_PORT)"},
    HelpText{"--trace", "Simulated ports: one line per line call into FILE"},
    HelpText{"--sim-fault", "Simulated ports: absent, write-protect, flip-read:N, flip-write:N, pull:N (repeatable)"},
    HelpText{"--sim-port",
             "Simulated ports: the port model (default, native, ftdi, cp210x, ch340, pl2303, cdc-acm, "
             "ft232r-bitbang)"},
    HelpText{"--sim-pace",
             "Simulated ports: virtual (as fast as the machine runs, default) or real (the time the port "
             "model charges, as on a real cable)"},
    HelpText{"--bus", "Bus timing: spec (the standard one, default) or fast"},
    HelpText{"--stats", "Last line on stderr: the port's line calls, waits and time"},
    HelpText{"--completion", "Print the shell completion script for bash or zsh and exit"},

    HelpText{"probe", "Measure the port's lines: cost of a set and a read, status delay"},
    HelpText{"probe --json", "One JSON object with the findings"},
    HelpText{"identify", "The module checks; prints the program version"},
    HelpText{"identify --write-marker",
             "Write the program's marker over a damaged one (never over the other program's)"},
    HelpText{"identify --json", "One JSON object with the module and its program version"},
    HelpText{"read-config", "Read data and save it as a project file"},
    HelpText{"read-config -o", "The project file (OUT.rom)"},
    HelpText{"write-config", "Write a project file to the module and verify"},
    HelpText{"write-config IN", "The project file (IN.rom)"},
    HelpText{"write-config --since",
             "What the module holds (OLD.rom, the backup just read): with --bus fast only the "
             "changed 64-byte runs are written; the whole image is verified"},
    HelpText{"write-config --json", "Once verified, one JSON object: what the module now holds"},
    HelpText{"show", "Print the settings of a project file"},
    HelpText{"show IN", "The project file (IN.rom)"},
    HelpText{"show --json", "One JSON object keyed by the settings' field names"},
    HelpText{"build", "Pack settings given as JSON into a project file"},
    HelpText{"build IN", "The settings (IN.json)"},
    HelpText{"build -o", "The project file (OUT.rom)"},
    HelpText{"build --date", "The date stored in the image, YYYY-MM-DD (default: today)"},
    HelpText{"read-log", "Read the event log; print it or export it as CSV"},
    HelpText{"decode-log", "The same from an 896-byte copy of the log ring"},
    HelpText{"decode-log RAW", "The 896-byte file"},
    // decode-log lists with read-log's options.
    HelpText{"read-log --csv", "Write the CSV export to this file"},
    HelpText{"read-log --show-codes", "The event code before each event text"},
    HelpText{"read-log --json", "The listing as one JSON object"},
    HelpText{"read-log --encoding", "The CSV export's encoding: cp1251 (the format's own, default) or utf-8"},
    HelpText{"clear-log", "Erase the event log"},
    HelpText{"read-sound", "Read every voice slot into DIR/slot1.wav, slot2.wav ..."},
    HelpText{"read-sound -d", "The folder for the WAV files"},
    HelpText{"write-sound", "Load sound files into their slots, write every slot, verify"},
    HelpText{"write-sound --fresh", "Start from empty slots instead of the module's"},
    HelpText{"write-sound --slot", "The slot number (from 1) and its WAV file"},
    HelpText{"write-sound --encoder", "plain (the module's own rule, reproduces stored data) or trellis (less noise)"},
    HelpText{"write-sound --json", "Once verified, one JSON object: every slot the module now holds"},
    HelpText{"write-sound --rate", "Converted files: the slot's rate (default 16000; compact 22050)"},
    HelpText{"write-sound --cut", "Cut a sound too long for the free memory instead of refusing it"},
    HelpText{"speak", "Speak a text with espeak-ng into a WAV file ready for a slot"},
    HelpText{"speak TEXT", "The text (UTF-8)"},
    HelpText{"speak --lang", "The voice: ru or en (default ru)"},
    HelpText{"speak -o", "The WAV file (8-bit mono)"},
    HelpText{"speak --rate", "The slot's rate (default 16000; compact 22050)"},
    HelpText{"diff", "The settings that differ between two project files, or a file and the module"},
    HelpText{"diff A", "The project file (A.rom)"},
    HelpText{"diff B", "A second project file; without it the module on --port"},
    HelpText{"diff --json", "One JSON object with the differing rows"},
    HelpText{"report", "The as-commissioned report of a project file as HTML"},
    HelpText{"report IN", "The project file (IN.rom)"},
    HelpText{"report -o", "The report (OUT.html)"},
    HelpText{"report --log", "An 896-byte copy of the event log ring to list"},
};

constexpr std::array kRussianLines{
    HelpText{"", "korvex-cli: чтение, запись и проверка модуля GSM-автодозвона"},
    HelpText{"--help", "Показать эту справку и выйти"},
    HelpText{"--version", "Показать версию программы и выйти"},
    HelpText{"--compact", "Компактный модуль и его программа"},
    HelpText{"--language",
             "Язык сообщений и справки: ru или en (по умолчанию — язык локали; иначе ru, для "
             "компактного en)"},
    HelpText{"--port",
             "COMn, путь к устройству, ftdi:СЕРИЙНЫЙ_НОМЕР или ftdi:first (кабель FTDI в режиме bit-bang), "
             "sim:ФАЙЛ или demo (по умолчанию — $KORVEX_PORT)"},
    HelpText{"--trace", "Имитатор порта: по строке на каждое обращение к линиям в ФАЙЛ"},
    HelpText{"--sim-fault",
             "Имитатор порта: absent, write-protect, flip-read:N, flip-write:N, pull:N (можно "
             "повторять)"},
    HelpText{"--sim-port",
             "Имитатор порта: модель порта (default, native, ftdi, cp210x, ch340, pl2303, cdc-acm, "
             "ft232r-bitbang)"},
    HelpText{"--sim-pace",
             "Имитатор порта: virtual (так быстро, как позволяет компьютер, по умолчанию) или real "
             "(время, которое тратит модель порта, как на настоящем кабеле)"},
    HelpText{"--bus", "Временные параметры шины: spec (стандартные, по умолчанию) или fast"},
    HelpText{"--stats", "Последняя строка в stderr: обращения к линиям порта, ожидания и время"},
    HelpText{"--completion", "Вывести сценарий дополнения команд для bash или zsh и выйти"},

    HelpText{"probe", "Измерить линии порта: цену установки и чтения, задержку состояния"},
    HelpText{"probe --json", "Один объект JSON с результатами"},
    HelpText{"identify", "Проверить модуль; вывести версию программы"},
    HelpText{"identify --write-marker",
             "Записать метку программы поверх повреждённой (никогда поверх метки другой "
             "программы)"},
    HelpText{"identify --json", "Один объект JSON с модулем и версией его программы"},
    HelpText{"read-config", "Прочитать данные и сохранить их в файл проекта"},
    HelpText{"read-config -o", "Файл проекта (OUT.rom)"},
    HelpText{"write-config", "Записать файл проекта в модуль и проверить"},
    HelpText{"write-config IN", "Файл проекта (IN.rom)"},
    HelpText{"write-config --since",
             "Что хранит модуль (OLD.rom, только что прочитанная копия): с --bus fast "
             "записываются только изменённые участки по 64 байта; проверяется весь образ"},
    HelpText{"write-config --json", "После проверки один объект JSON: что теперь хранит модуль"},
    HelpText{"show", "Вывести настройки файла проекта"},
    HelpText{"show IN", "Файл проекта (IN.rom)"},
    HelpText{"show --json", "Один объект JSON с ключами по именам полей настроек"},
    HelpText{"build", "Собрать файл проекта из настроек в JSON"},
    HelpText{"build IN", "Настройки (IN.json)"},
    HelpText{"build -o", "Файл проекта (OUT.rom)"},
    HelpText{"build --date", "Дата, записываемая в образ, ГГГГ-ММ-ДД (по умолчанию — сегодня)"},
    HelpText{"read-log", "Прочитать журнал событий; вывести его или выгрузить в CSV"},
    HelpText{"decode-log", "То же из копии кольца журнала размером 896 байт"},
    HelpText{"decode-log RAW", "Файл размером 896 байт"},
    HelpText{"read-log --csv", "Записать выгрузку CSV в этот файл"},
    HelpText{"read-log --show-codes", "Код события перед текстом каждого события"},
    HelpText{"read-log --json", "Список одним объектом JSON"},
    HelpText{"read-log --encoding", "Кодировка выгрузки CSV: cp1251 (родная для формата, по умолчанию) или utf-8"},
    HelpText{"clear-log", "Стереть журнал событий"},
    HelpText{"read-sound", "Прочитать все звуки в КАТАЛОГ/slot1.wav, slot2.wav ..."},
    HelpText{"read-sound -d", "Каталог для файлов WAV"},
    HelpText{"write-sound", "Загрузить звуковые файлы в их ячейки, записать все звуки, проверить"},
    HelpText{"write-sound --fresh", "Начать с пустых ячеек, а не со звуков модуля"},
    HelpText{"write-sound --slot", "Номер звука (от 1) и его файл WAV"},
    HelpText{"write-sound --encoder",
             "plain (правило самого модуля, воспроизводит сохранённые данные) или trellis (меньше шума)"},
    HelpText{"write-sound --json", "После проверки один объект JSON: все звуки, которые теперь хранит модуль"},
    HelpText{"write-sound --rate", "Преобразуемые файлы: частота звука (по умолчанию 16000; компактный 22050)"},
    HelpText{"write-sound --cut", "Обрезать звук, слишком длинный для свободной памяти, вместо отказа"},
    HelpText{"speak", "Озвучить текст через espeak-ng в файл WAV, готовый для ячейки"},
    HelpText{"speak TEXT", "Текст (UTF-8)"},
    HelpText{"speak --lang", "Голос: ru или en (по умолчанию ru)"},
    HelpText{"speak -o", "Файл WAV (8 бит, моно)"},
    HelpText{"speak --rate", "Частота звука (по умолчанию 16000; компактный 22050)"},
    HelpText{"diff", "Настройки, которые различаются в двух файлах проекта или в файле и модуле"},
    HelpText{"diff A", "Файл проекта (A.rom)"},
    HelpText{"diff B", "Второй файл проекта; без него — модуль на --port"},
    HelpText{"diff --json", "Один объект JSON с различающимися строками"},
    HelpText{"report", "Отчёт о пусконаладке по файлу проекта в HTML"},
    HelpText{"report IN", "Файл проекта (IN.rom)"},
    HelpText{"report -o", "Отчёт (OUT.html)"},
    HelpText{"report --log", "Копия кольца журнала событий размером 896 байт для списка событий"},
};

constexpr std::array kEnglishWords{
    HelpText{"Usage", "Usage"},
    HelpText{"OPTIONS", "OPTIONS"},
    HelpText{"SUBCOMMAND", "SUBCOMMAND"},
    HelpText{"SUBCOMMANDS", "SUBCOMMANDS"},
    HelpText{"Positionals", "Positionals"},
    HelpText{"REQUIRED", "REQUIRED"},
    HelpText{"Needs", "Needs"},
    HelpText{"Excludes", "Excludes"},
    HelpText{"Env", "Env"},
    HelpText{"Options", "Options"},
    HelpText{"Subcommands", "Subcommands"},
};

constexpr std::array kRussianWords{
    HelpText{"Usage", "Запуск"},        HelpText{"OPTIONS", "ПАРАМЕТРЫ"},     HelpText{"SUBCOMMAND", "КОМАНДА"},
    HelpText{"SUBCOMMANDS", "КОМАНДЫ"}, HelpText{"Positionals", "Аргументы"}, HelpText{"REQUIRED", "ОБЯЗАТЕЛЕН"},
    HelpText{"Needs", "Требует"},       HelpText{"Excludes", "Исключает"},    HelpText{"Env", "Переменная"},
    HelpText{"Options", "Параметры"},   HelpText{"Subcommands", "Команды"},
};

constexpr HelpTexts kEnglish{kEnglishLines, kEnglishWords};
constexpr HelpTexts kRussian{kRussianLines, kRussianWords};

}  // namespace

const HelpTexts& HelpTextsFor(Language language) { return language == Language::Russian ? kRussian : kEnglish; }

std::string_view HelpLine(std::span<const HelpText> table, std::string_view key) {
    const auto line = std::find_if(table.begin(), table.end(), [&](const HelpText& t) { return t.key == key; });
    if (line == table.end()) throw std::out_of_range("no help line for \"" + std::string(key) + "\"");
    return line->text;
}

}  // namespace korvex::cli
