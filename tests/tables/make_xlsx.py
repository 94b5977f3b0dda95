#!/usr/bin/env python3
"""Makes the XLSX fixtures of the order tests: make_xlsx.py KIND PATH."""
import datetime
import sys
import zipfile

import openpyxl


def orders(path):
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Заказы"
    ws.append(["Количество, ящики", "Заказчик", "Код", "Дата", "Заказ", "Цена"])
    ws.append([12000, "ООО «Ромашка»", "A-1507", datetime.date(2026, 12, 14), "A-77", 1.5])
    ws.append([1000.0, "АО Север", "B-2", datetime.datetime(2026, 12, 15, 10, 30), 77, None])
    ws.append(["abc", None, "A-1507", None, None, None])
    ws.append([None, None, None, None, None, None])
    ws.append([5, None, "A-1507", None, None, None, "лишнее"])
    ws["F3"].number_format = "0.00"
    other = wb.create_sheet("Прочее")
    other.append(["nothing"])
    wb.save(path)


def inline(path):
    """A sheet written as some ERPs write it: inline strings, no shared strings, no styles."""
    sheet = (
        '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
        '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>'
        '<row r="3"><c r="B3" t="inlineStr"><is><t>code</t></is></c>'
        '<c r="C3" t="inlineStr"><is><r><t>quan</t></r><r><t>tity</t></r></is></c></row>'
        '<row r="4"><c r="B4" t="inlineStr"><is><t>A-1507</t></is></c><c r="C4"><v>40</v></c></row>'
        '<row r="6"><c r="C6" t="str"><v>7</v></c><c r="B6" t="inlineStr"><is><t> B-2 </t></is></c></row>'
        "</sheetData></worksheet>"
    )
    workbook = (
        '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
        '<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
        'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
        '<sheets><sheet name="List" sheetId="1" r:id="rId7"/></sheets></workbook>'
    )
    rels = (
        '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
        '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="rId7" Type="http://schemas.openxmlformats.org/officeDocument/2006/'
        'relationships/worksheet" Target="/xl/worksheets/data.xml"/></Relationships>'
    )
    with zipfile.ZipFile(path, "w") as z:
        z.writestr("xl/workbook.xml", workbook)
        z.writestr("xl/_rels/workbook.xml.rels", rels)
        z.writestr("xl/worksheets/data.xml", sheet)


def far_cells(path, far_values):
    """Rows whose last cell lies in the sheet's last column (XFD): formatted but empty on every
    row, or, with far_values, holding a value on every row."""
    rows = ['<row r="1"><c r="A1" t="inlineStr"><is><t>code</t></is></c>'
            '<c r="B1" t="inlineStr"><is><t>quantity</t></is></c></row>']
    for r in range(2, 3002):
        far = (f'<c r="XFD{r}" t="inlineStr"><is><t>x</t></is></c>' if far_values
               else f'<c r="XFD{r}" s="1"/>')
        rows.append(f'<row r="{r}"><c r="A{r}" t="inlineStr"><is><t>A-{r}</t></is></c>'
                    f'<c r="B{r}"><v>{r}</v></c>{far}</row>')
    sheet = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
             '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
             "<sheetData>" + "".join(rows) + "</sheetData></worksheet>")
    workbook = (
        '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
        '<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
        'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
        '<sheets><sheet name="List" sheetId="1" r:id="rId1"/></sheets></workbook>'
    )
    rels = (
        '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
        '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/'
        'relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>'
    )
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("xl/workbook.xml", workbook)
        z.writestr("xl/_rels/workbook.xml.rels", rels)
        z.writestr("xl/worksheets/sheet1.xml", sheet)


def nobook(path):
    with zipfile.ZipFile(path, "w") as z:
        z.writestr("word/document.xml", "<document/>")


def empty(path):
    openpyxl.Workbook().save(path)


def huge_empty(path, what):
    """A small file that inflates to tens of megabytes of empty rows or empty shared strings."""
    workbook = (
        '<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
        'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
        '<sheets><sheet name="A" sheetId="1" r:id="rId1"/></sheets></workbook>'
    )
    rels = (
        '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="rId1" Type="x/worksheet" Target="worksheets/sheet1.xml"/>'
        '<Relationship Id="rId2" Type="x/sharedStrings" Target="sharedStrings.xml"/>'
        "</Relationships>"
    )
    header = ('<row r="1"><c r="A1" t="inlineStr"><is><t>code</t></is></c>'
              '<c r="B1" t="inlineStr"><is><t>quantity</t></is></c></row>')
    rows = "<row/>" * (2_000_000 if what == "rows" else 0)
    strings = "<si/>" * (2_200_000 if what == "strings" else 1)
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("xl/workbook.xml", workbook)
        z.writestr("xl/_rels/workbook.xml.rels", rels)
        z.writestr("xl/worksheets/sheet1.xml",
                   '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
                   "<sheetData>" + header + rows + "</sheetData></worksheet>")
        z.writestr("xl/sharedStrings.xml",
                   '<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
                   + strings + "</sst>")


def bomb(path, what):
    """A small file whose one text, styles or texts together inflate past what a list holds."""
    workbook = (
        '<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
        'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
        '<sheets><sheet name="A" sheetId="1" r:id="rId1"/></sheets></workbook>'
    )
    rels = (
        '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="rId1" Type="x/worksheet" Target="worksheets/sheet1.xml"/>'
        '<Relationship Id="rId2" Type="x/sharedStrings" Target="sharedStrings.xml"/>'
        '<Relationship Id="rId3" Type="x/styles" Target="styles.xml"/>'
        "</Relationships>"
    )
    cell = '<c r="C2" t="s"><v>0</v></c>'
    if what == "long-inline":
        cell = '<c r="C2" t="inlineStr"><is><t>' + "я" * 40_000 + "</t></is></c>"
    strings = {
        "long-string": ["я" * 40_000],
        "huge-string": ["a" * (8 << 20)],
        "string-bytes": ["%06d" % k + "b" * 30_000 for k in range(2300)],
    }.get(what, ["x"])
    styles = ('<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
              "<cellXfs>" + ('<xf numFmtId="0"/>' * (1_100_000 if what == "huge-styles" else 1))
              + "</cellXfs></styleSheet>")
    sheet = ('<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
             '<sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>code</t></is></c>'
             '<c r="B1" t="inlineStr"><is><t>quantity</t></is></c></row>'
             '<row r="2"><c r="A2" t="inlineStr"><is><t>A-1</t></is></c><c r="B2"><v>5</v></c>'
             + cell + "</row></sheetData></worksheet>")
    # Packed quickly: the tests make these while they run.
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=1) as z:
        z.writestr("xl/workbook.xml", workbook)
        z.writestr("xl/_rels/workbook.xml.rels", rels)
        z.writestr("xl/worksheets/sheet1.xml", sheet)
        z.writestr("xl/styles.xml", styles)
        z.writestr("xl/sharedStrings.xml",
                   '<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
                   + "".join(f"<si><t>{text}</t></si>" for text in strings) + "</sst>")


def bad_dates(path):
    """Date cells whose numbers no calendar of a spreadsheet holds, between good ones."""
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.append(["code", "quantity", "date"])
    for row, serial in enumerate([46000, 99999999, -5, 1e300, 46001], start=2):
        ws.append(["B-2", 10, serial])
        ws.cell(row=row, column=3).number_format = "yyyy-mm-dd"
    wb.save(path)


{"orders": orders, "inline": inline, "nobook": nobook, "empty": empty, "bad-dates": bad_dates,
 "empty-rows": lambda path: huge_empty(path, "rows"),
 "empty-strings": lambda path: huge_empty(path, "strings"),
 "far-empty": lambda path: far_cells(path, False),
 "far-values": lambda path: far_cells(path, True),
 "bomb-none": lambda path: bomb(path, "none"),
 "bomb-long-string": lambda path: bomb(path, "long-string"),
 "bomb-huge-string": lambda path: bomb(path, "huge-string"),
 "bomb-long-inline": lambda path: bomb(path, "long-inline"),
 "bomb-huge-styles": lambda path: bomb(path, "huge-styles"),
 "bomb-string-bytes": lambda path: bomb(path, "string-bytes")}[sys.argv[1]](sys.argv[2])
