// The header is the reference: every declaration in include/lyrobe.h carries a comment block of
// its own, in one form, and the declarations stand in sections, one per export source file.
//
// The names come from the export table by expansion (tools/exportgen/export_rows.h); the
// header is read as text only for what the compiler never sees, its comments. No regular
// expression: each declaration is found by its exact text, "LYROBE_CALL <C name>(".
//
// A block is the comment that ends on the line right above its declaration:
//   /* Name: one line that says what the export is for.
//    *   [in]  arg: ...          one note per parameter, in order; [out] for a char* or
//    *   [out] buffer: ...       int32_t* parameter (a buffer or variable the export writes)
//    *   Sends:     ...          then these three, once each, in this order
//    *   Result:    ...
//    *   No player: ... */
// A section is a line "/* ==== Title: src/exports/<file>.cpp ==== ... */" above its
// declarations; the file must define every export declared in its section, and no two sections
// name the same file.
// Every check returns "" when the header follows the form, otherwise the first fault, naming
// the export.
#pragma once

#include <stddef.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "export_contract.h"

namespace contract {

constexpr char kPrototypesBegin[] = "#ifndef LYROBE_NO_PROTOTYPES";
constexpr char kPrototypesEnd[] = "#endif /* LYROBE_NO_PROTOTYPES */";
constexpr char kSectionMark[] = "/* ==== ";
constexpr char kSectionDir[] = "src/exports/";

// The block's labels, in the order they must come.
inline const std::vector<std::string>& BlockLabels() {
  static const std::vector<std::string> labels = {"Sends:", "Result:", "No player:"};
  return labels;
}

// The note a parameter of this C type takes: [out] for what the export writes through.
inline std::string NoteFor(const std::string& param_type) {
  return param_type == "char*" || param_type == "int32_t*" ? "[out]" : "[in]";
}

// A comment line's text without its leading blanks, "/*" or "*", and a trailing "*/".
inline std::string CommentText(const std::string& line) {
  std::string s = Trim(line);
  if (s.rfind("/*", 0) == 0) s = s.substr(2);
  else if (s.rfind("*", 0) == 0 && s.rfind("*/", 0) != 0) s = s.substr(1);
  if (s.size() >= 2 && s.compare(s.size() - 2, 2, "*/") == 0) s = s.substr(0, s.size() - 2);
  return Trim(s);
}

struct HeaderDeclaration {
  size_t line = 0;                  // index of the line that holds "LYROBE_CALL <C name>("
  std::vector<std::string> block;   // the block's lines as CommentText gives them
  std::string section_file;         // the file its section names, "" when it has none
};

// "lyrobe.h line N: Name: ", the start of every fault about one declaration.
inline std::string Where(const HeaderDeclaration& d, const Row& row) {
  return "lyrobe.h line " + std::to_string(d.line + 1) + ": " + row.name + ": ";
}

// Finds each row's declaration in the prototypes part of the header, its block and its
// section. Returns "" or the first fault.
inline std::string FindDeclarations(const std::string& header, const std::vector<Row>& rows,
                                    std::map<std::string, HeaderDeclaration>* found) {
  const std::vector<std::string> lines = Lines(header);
  size_t begin = 0, end = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (Trim(lines[i]) == kPrototypesBegin && begin == 0) begin = i + 1;
    if (Trim(lines[i]) == kPrototypesEnd) end = i;
  }
  if (begin == 0 || end <= begin)
    return std::string("lyrobe.h: no declarations between '") + kPrototypesBegin + "' and '" +
           kPrototypesEnd + "'";
  for (const Row& row : rows) {
    const std::string needle = "LYROBE_CALL " + row.cname + "(";
    HeaderDeclaration d;
    size_t count = 0;
    for (size_t i = begin; i < end; ++i) {
      const size_t at = lines[i].find(needle);
      if (at == std::string::npos) continue;
      const char before = at == 0 ? ' ' : lines[i][at - 1];
      if (before != ' ') continue;
      ++count;
      d.line = i;
    }
    if (count == 0) return "lyrobe.h: " + row.name + " is not declared ('" + needle + "')";
    if (count > 1)
      return "lyrobe.h: " + row.name + " is declared " + std::to_string(count) + " times";
    // The block: the comment whose "*/" ends the line right above the declaration.
    const std::string where = Where(d, row);
    if (d.line == 0) return where + "no comment block above the declaration";
    const std::string above = Trim(lines[d.line - 1]);
    if (above.size() < 2 || above.compare(above.size() - 2, 2, "*/") != 0 ||
        Trim(lines[d.line - 1]).rfind(kSectionMark, 0) == 0)
      return where + "no comment block right above the declaration";
    size_t first = d.line - 1;
    while (first > begin && Trim(lines[first]).rfind("/*", 0) != 0) --first;
    if (Trim(lines[first]).rfind("/*", 0) != 0) return where + "the block above it has no start";
    for (size_t i = first; i < d.line; ++i) d.block.push_back(CommentText(lines[i]));
    // The section: the last section line above the block.
    for (size_t i = first; i-- > begin;) {
      const std::string s = Trim(lines[i]);
      if (s.rfind(kSectionMark, 0) != 0) continue;
      const size_t dir = s.find(kSectionDir);
      if (dir != std::string::npos) d.section_file = s.substr(dir, s.find(' ', dir) - dir);
      break;
    }
    (*found)[row.name] = d;
  }
  return "";
}

// Every declaration has its own block: it starts with the export's name, has one note per
// parameter ([in] or [out] as NoteFor gives) before the labels, and each label once, in order.
inline std::string CheckHeaderBlocks(const std::string& header, const std::vector<Row>& rows) {
  std::map<std::string, HeaderDeclaration> found;
  const std::string fault = FindDeclarations(header, rows, &found);
  if (!fault.empty()) return fault;
  for (const Row& row : rows) {
    const HeaderDeclaration& d = found[row.name];
    const std::string where = Where(d, row);
    const std::string& opening = d.block.front();
    if (opening.rfind(row.name, 0) != 0 ||
        (opening.size() > row.name.size() && opening[row.name.size()] != ':' &&
         opening[row.name.size()] != ' '))
      return where + "the block above it is not its own (it starts '" + opening.substr(0, 40) +
             "')";
    std::vector<std::string> notes;
    std::vector<size_t> label_at(BlockLabels().size(), 0);
    std::vector<int> label_count(BlockLabels().size(), 0);
    for (size_t i = 1; i < d.block.size(); ++i) {
      const std::string& text = d.block[i];
      for (const char* note : {"[in]", "[out]"}) {
        if (text.rfind(note, 0) == 0) {
          for (size_t l = 0; l < BlockLabels().size(); ++l)
            if (label_count[l] > 0)
              return where + "the note '" + text.substr(0, 30) + "' stands after '" +
                     BlockLabels()[l] + "'";
          notes.push_back(note);
        }
      }
      for (size_t l = 0; l < BlockLabels().size(); ++l) {
        if (text.rfind(BlockLabels()[l], 0) != 0) continue;
        ++label_count[l];
        label_at[l] = i;
      }
    }
    if (notes.size() != row.params.size())
      return where + std::to_string(notes.size()) + " [in]/[out] notes, the table gives " +
             std::to_string(row.params.size()) + " parameters";
    for (size_t p = 0; p < notes.size(); ++p)
      if (notes[p] != NoteFor(row.params[p]))
        return where + "parameter " + std::to_string(p + 1) + " (" + row.params[p] + ") is noted " +
               notes[p] + ", not " + NoteFor(row.params[p]);
    for (size_t l = 0; l < BlockLabels().size(); ++l) {
      if (label_count[l] == 0) return where + "the block has no line '" + BlockLabels()[l] + "'";
      if (label_count[l] > 1) return where + "the block has '" + BlockLabels()[l] + "' twice";
      if (l > 0 && label_at[l] < label_at[l - 1])
        return where + "'" + BlockLabels()[l] + "' stands before '" + BlockLabels()[l - 1] + "'";
    }
  }
  return "";
}

// A file per header section: each declaration stands in a section naming a file of
// src/exports/ that defines it, and no two sections name the same file. `source_dir` is the
// repository's root.
inline std::string CheckHeaderSections(const std::string& header, const std::vector<Row>& rows,
                                       const std::string& source_dir) {
  std::map<std::string, HeaderDeclaration> found;
  const std::string fault = FindDeclarations(header, rows, &found);
  if (!fault.empty()) return fault;
  std::set<std::string> files;
  for (const std::string& line : Lines(header)) {
    const std::string s = Trim(line);
    if (s.rfind(kSectionMark, 0) != 0) continue;
    const size_t dir = s.find(kSectionDir);
    if (dir == std::string::npos)
      return "lyrobe.h: the section '" + s + "' names no file of " + kSectionDir;
    const std::string file = s.substr(dir, s.find(' ', dir) - dir);
    if (!files.insert(file).second) return "lyrobe.h: two sections name " + file;
  }
  for (const Row& row : rows) {
    const HeaderDeclaration& d = found[row.name];
    const std::string where = Where(d, row);
    if (d.section_file.empty()) return where + "stands in no section";
    std::string source;
    if (!ReadFile(source_dir + "/" + d.section_file, &source))
      return where + "its section names " + d.section_file + ", which does not exist";
    if (source.find("LYROBE_CALL " + row.cname + "(") == std::string::npos)
      return where + "its section names " + d.section_file + ", which does not define it";
  }
  return "";
}

}  // namespace contract
