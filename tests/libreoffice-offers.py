"""The offers as LibreOffice opens them: the quote read-only (so that Save asks where, never into
the temporary folder it came from) with no lock file left beside it, and the comparison's table
pasted into Calc as numbers, each figure equal to the text the document shows.

  libreoffice-offers.py WRITE-OFFERS

Run as root, it runs as nobody: a file's permissions do not bind root, nor LibreOffice for it."""
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

import uno
from com.sun.star.beans import PropertyValue
from com.sun.star.table.CellContentType import VALUE

NOBODY = 65534


def prop(name, value):
    p = PropertyValue()
    p.Name, p.Value = name, value
    return p


def free_port():
    base = os.environ.get('JC_TEST_PORT_BASE')
    if base:
        return int(base) + 90
    with socket.socket() as s:
        s.bind(('127.0.0.1', 0))
        return s.getsockname()[1]


def as_nobody(tool):
    """Runs this script again as nobody, with the tool copied where nobody reaches it."""
    home = tempfile.mkdtemp(prefix='jc-lo-')
    os.chmod(home, 0o755)
    copied = os.path.join(home, 'write-offers')
    shutil.copy(tool, copied)
    script = os.path.join(home, 'libreoffice-offers.py')
    shutil.copy(__file__, script)
    os.chown(home, NOBODY, NOBODY)
    try:
        return subprocess.call(['setpriv', f'--reuid={NOBODY}', f'--regid={NOBODY}', '--clear-groups',
                                sys.executable, script, copied], env={**os.environ, 'JC_LO_HOME': home})
    finally:
        shutil.rmtree(home, ignore_errors=True)


def main(tool):
    home = os.environ.get('JC_LO_HOME') or tempfile.mkdtemp(prefix='jc-lo-')
    temporary = os.path.join(home, 'tmp')
    os.makedirs(temporary, exist_ok=True)
    env = {**os.environ, 'HOME': home, 'TMPDIR': temporary}
    writer = subprocess.Popen([tool], stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=env, text=True)
    quote, comparison = writer.stdout.readline().strip(), writer.stdout.readline().strip()
    assert quote and comparison, 'no offers written'

    port = free_port()
    office = subprocess.Popen(['soffice', '--headless', '--invisible', '--norestore', '--nologo',
                               '-env:UserInstallation=' + uno.systemPathToFileUrl(os.path.join(home, 'profile')),
                               f'--accept=socket,host=127.0.0.1,port={port};urp;'],
                              env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    failures = []
    try:
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext('com.sun.star.bridge.UnoUrlResolver', local)
        for _ in range(300):
            try:
                context = resolver.resolve(f'uno:socket,host=127.0.0.1,port={port};urp;StarOffice.ComponentContext')
                break
            except Exception:
                time.sleep(0.2)
        else:
            raise SystemExit('LibreOffice did not start')
        desktop = context.ServiceManager.createInstanceWithContext('com.sun.star.frame.Desktop', context)
        hidden = (prop('Hidden', True),)

        document = desktop.loadComponentFromURL(uno.systemPathToFileUrl(quote), '_blank', 0, hidden)
        if not document.isReadonly():
            failures.append('the quote opens for editing: Save would write into the temporary folder')
        folder = os.listdir(os.path.dirname(quote))
        if any(name.startswith('.~lock.') for name in folder):
            failures.append(f'a lock file beside the quote: {folder}')
        document.close(True)

        text = desktop.loadComponentFromURL(uno.systemPathToFileUrl(comparison), '_blank', 0, hidden)
        table = text.getTextTables().getByIndex(0)
        controller = text.getCurrentController()
        # The table's cells selected as a user drags over them, from the first to the last.
        cells = table.getCellNames()
        cursor = table.createCursorByCellName(cells[0])
        cursor.gotoCellByName(cells[-1], True)
        controller.select(cursor)
        copied = controller.getTransferable()
        sheet_document = desktop.loadComponentFromURL('private:factory/scalc', '_blank', 0, hidden)
        sheet_document.getCurrentController().insertTransferable(copied)
        sheet = sheet_document.getSheets().getByIndex(0)
        rows = table.getRows().getCount()
        figures = 0
        for r in range(2, rows):  # below the two heading rows
            for c in range(0, 7):
                cell = sheet.getCellByPosition(c, r)
                shown = cell.getString()
                if cell.getType() != VALUE:
                    failures.append(f'row {r + 1}, column {c + 1}: "{shown}" pasted as text')
                    continue
                if abs(cell.getValue() - float(shown.replace(',', '.'))) > 1e-9:
                    failures.append(f'row {r + 1}, column {c + 1}: "{shown}" pasted as {cell.getValue()}')
                figures += 1
        if figures == 0 and not failures:
            failures.append('nothing pasted')
        sheet_document.close(True)
        text.close(True)
    finally:
        try:
            desktop.terminate()
        except Exception:
            pass
        try:
            office.wait(timeout=30)
        except subprocess.TimeoutExpired:
            office.kill()
        writer.stdin.close()
        writer.wait(timeout=30)
    # The window's exit removes what it wrote, now that nothing holds it.
    for path in (quote, comparison):
        if os.path.exists(path):
            failures.append(f'left at exit: {path}')
    if not os.environ.get('JC_LO_HOME'):
        shutil.rmtree(home, ignore_errors=True)
    for failure in failures:
        print('FAIL:', failure)
    print('checked: the quote read-only, the comparison\'s figures pasted into Calc as numbers')
    return 1 if failures else 0


if __name__ == '__main__':
    if os.geteuid() == 0:
        sys.exit(as_nobody(sys.argv[1]))
    sys.exit(main(sys.argv[1]))
