<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>Vemo keeps your task lists, reminders and sticky notes.</source>
        <translation>Vemo verwaltet Ihre Aufgabenlisten, Erinnerungen und Notizen.</translation>
    </message>
    <message>
        <source>Written in C++ on the Qt toolkit.</source>
        <translation>Geschrieben in C++ mit dem Qt-Toolkit.</translation>
    </message>
    <message>
        <source>Thank you for choosing Vemo.</source>
        <translation>Vielen Dank, dass Sie sich für Vemo entschieden haben.</translation>
    </message>
    <message>
        <source>About Vemo</source>
        <translation>Über Vemo</translation>
    </message>
    <message>
        <source>Undetermined</source>
        <translation>Unbestimmt</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
</context>
<context>
    <name>CAccountCommands</name>
    <message>
        <source>Are you sure you want to delete this group permanently?</source>
        <translation>Möchten Sie diese Gruppe wirklich endgültig löschen?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this item permanently?</source>
        <translation>Möchten Sie diese Aufgabe wirklich endgültig löschen?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all items in this group?</source>
        <translation>Möchten Sie wirklich alle Aufgaben dieser Gruppe löschen?</translation>
    </message>
    <message>
        <source>You must use a group name that hasn&apos;t already been used in this account.</source>
        <translation>Sie müssen einen Gruppennamen wählen, den es in diesem Konto noch nicht gibt.</translation>
    </message>
    <message>
        <source>The group could not be renamed.  Check that the disk has room and that the account&apos;s folder can be written.</source>
        <translation>Die Gruppe konnte nicht umbenannt werden. Prüfen Sie, ob auf dem Datenträger Platz ist und ob in den Ordner des Kontos geschrieben werden darf.</translation>
    </message>
    <message>
        <source>You already have the maximum number of items in the quick list.</source>
        <translation>Die Schnellliste enthält bereits die größtmögliche Zahl von Aufgaben.</translation>
    </message>
    <message>
        <source>This item isn&apos;t in the quick list.</source>
        <translation>Diese Aufgabe ist nicht in der Schnellliste.</translation>
    </message>
    <message>
        <source>The item could not be sent via E-Mail.  Check your mail settings in Vemo.  If this doesn&apos;t fix the problem, then check your computer&apos;s E-Mail settings.</source>
        <translation>Die Aufgabe konnte nicht per E-Mail versendet werden. Prüfen Sie die E-Mail-Einstellungen in Vemo. Wenn das nicht hilft, prüfen Sie die E-Mail-Einstellungen Ihres Rechners.</translation>
    </message>
    <message>
        <source>Vemo - Add Item</source>
        <translation>Vemo - Aufgabe hinzufügen</translation>
    </message>
    <message>
        <source>Vemo - Properties</source>
        <translation>Vemo - Eigenschaften</translation>
    </message>
    <message>
        <source>Make Item And Sticky</source>
        <translation>Aufgabe mit Notiz erstellen</translation>
    </message>
</context>
<context>
    <name>CAccountFolders</name>
    <message>
        <source>This account is currently open.  First close the account,
then try deleting it.</source>
        <translation>Dieses Konto ist gerade geöffnet. Schließen Sie zuerst das Konto,
und löschen Sie es dann.</translation>
    </message>
    <message>
        <source>This account does not exist.</source>
        <translation>Dieses Konto gibt es nicht.</translation>
    </message>
    <message>
        <source>The account could not be deleted due to OS error.</source>
        <translation>Das Konto konnte wegen eines Fehlers des Betriebssystems nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>This account is currently open.  First close the account,
then try renaming it.</source>
        <translation>Dieses Konto ist gerade geöffnet. Schließen Sie zuerst das Konto,
und benennen Sie es dann um.</translation>
    </message>
    <message>
        <source>Failed to rename the account.</source>
        <translation>Das Konto konnte nicht umbenannt werden.</translation>
    </message>
</context>
<context>
    <name>CAccountSyncer</name>
    <message>
        <source>Vemo could not sync this account with its server.  %1

Vemo keeps your changes and tries again; check the server and your connection, or press F5 to sync now.</source>
        <extracomment>%1 is the reason, one or more whole sentences.</extracomment>
        <translation>Vemo konnte dieses Konto nicht mit seinem Server synchronisieren. %1

Vemo behält Ihre Änderungen und versucht es erneut. Prüfen Sie den Server und Ihre Verbindung, oder drücken Sie F5, um jetzt zu synchronisieren.</translation>
    </message>
    <message>
        <source>Some items were changed both here and on another machine.  Vemo kept the changes made here and added the other machine&apos;s versions beside them:

%1</source>
        <extracomment>%1 lists the titles of the other machine&apos;s versions, one a line.</extracomment>
        <translation>Einige Aufgaben wurden sowohl hier als auch auf einem anderen Rechner geändert. Vemo hat die hier gemachten Änderungen behalten und die Fassungen des anderen Rechners daneben hinzugefügt:

%1</translation>
    </message>
    <message numerus="yes">
        <source>This sync would delete %Ln items, more than half of what one side holds.  Nothing has been deleted yet.

Do you want to delete them?</source>
        <translation>
            <numerusform>Diese Synchronisation würde %Ln Aufgabe löschen, mehr als die Hälfte dessen, was eine Seite enthält. Noch wurde nichts gelöscht.

Möchten Sie sie löschen?</numerusform>
            <numerusform>Diese Synchronisation würde %Ln Aufgaben löschen, mehr als die Hälfte dessen, was eine Seite enthält. Noch wurde nichts gelöscht.

Möchten Sie sie löschen?</numerusform>
        </translation>
    </message>
    <message>
        <source>The account&apos;s sync state %1 cannot be read or written.</source>
        <extracomment>%1 is the file&apos;s path.</extracomment>
        <translation>Der Synchronisationsstand %1 des Kontos kann nicht gelesen oder geschrieben werden.</translation>
    </message>
    <message>
        <source>No password is stored for the server: enter it on the Sync page of Preferences.</source>
        <translation>Für den Server ist kein Passwort gespeichert: Geben Sie es in den Einstellungen auf der Seite „Synchronisation“ ein.</translation>
    </message>
    <message>
        <source>No password was entered for the server.</source>
        <translation>Für den Server wurde kein Passwort eingegeben.</translation>
    </message>
    <message>
        <source>Syncing %1...</source>
        <extracomment>%1 is a group&apos;s name.</extracomment>
        <translation>%1 wird synchronisiert …</translation>
    </message>
    <message>
        <source>Syncing %1: %2 of %3</source>
        <extracomment>%1 is a group&apos;s name, %2 the items done so far, %3 all its items.</extracomment>
        <translation>%1 wird synchronisiert: %2 von %3</translation>
    </message>
    <message>
        <source>Synced at %1</source>
        <extracomment>%1 is the time of day.</extracomment>
        <translation>Synchronisiert um %1</translation>
    </message>
    <message numerus="yes">
        <source>%n items could not be synced and will be tried again</source>
        <translation>
            <numerusform>%n Aufgabe konnte nicht synchronisiert werden und wird erneut versucht</numerusform>
            <numerusform>%n Aufgaben konnten nicht synchronisiert werden und werden erneut versucht</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CAccountsDlg</name>
    <message>
        <source>Vemo - Open Account</source>
        <translation>Vemo - Konto öffnen</translation>
    </message>
    <message>
        <source>&amp;Select an account:</source>
        <translation>&amp;Wählen Sie ein Konto:</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Umbenennen</translation>
    </message>
    <message>
        <source>There are no Vemo accounts!</source>
        <translation>Es gibt keine Vemo-Konten!</translation>
    </message>
    <message>
        <source>Vemo - Manage Accounts</source>
        <translation>Vemo - Konten verwalten</translation>
    </message>
    <message>
        <source>D&amp;one</source>
        <translation>&amp;Fertig</translation>
    </message>
    <message>
        <source>You must select an account to open.</source>
        <translation>Sie müssen ein Konto zum Öffnen auswählen.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the &apos;%1&apos; account?</source>
        <translation>Möchten Sie das Konto „%1“ wirklich löschen?</translation>
    </message>
    <message>
        <source>Accounts</source>
        <translation>Konten</translation>
    </message>
</context>
<context>
    <name>CCalDavClient</name>
    <message>
        <source>The server did not accept the user name and password.</source>
        <translation>Der Server hat den Benutzernamen und das Passwort nicht angenommen.</translation>
    </message>
    <message>
        <source>The server refused access to the task lists.</source>
        <translation>Der Server hat den Zugriff auf die Aufgabenlisten verweigert.</translation>
    </message>
    <message>
        <source>There is no CalDAV server at that address.</source>
        <translation>Unter dieser Adresse gibt es keinen CalDAV-Server.</translation>
    </message>
    <message>
        <source>The server could not be reached.</source>
        <translation>Der Server war nicht erreichbar.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate is not trusted.</source>
        <translation>Dem Zertifikat des Servers wird nicht vertraut.</translation>
    </message>
    <message>
        <source>The server did not answer in time.</source>
        <translation>Der Server hat nicht rechtzeitig geantwortet.</translation>
    </message>
    <message>
        <source>The server&apos;s answer was larger than any task list&apos;s.</source>
        <translation>Die Antwort des Servers war größer als jede Aufgabenliste.</translation>
    </message>
    <message>
        <source>The server&apos;s answer could not be read.</source>
        <translation>Die Antwort des Servers konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The server sent the sync to an address it may not follow.</source>
        <translation>Der Server hat die Synchronisation an eine Adresse umgeleitet, der sie nicht folgen darf.</translation>
    </message>
    <message>
        <source>A task kept changing on the server while it was synced.</source>
        <translation>Eine Aufgabe wurde auf dem Server immer wieder geändert, während sie synchronisiert wurde.</translation>
    </message>
    <message>
        <source>The server failed with status %1.</source>
        <extracomment>%1 is the HTTP status, such as 500.</extracomment>
        <translation>Beim Server ist ein Fehler aufgetreten (Status %1).</translation>
    </message>
</context>
<context>
    <name>CCommandActions</name>
    <message>
        <source>Add a group to the account
Add Group</source>
        <extracomment>The status bar&apos;s prompt, then after the line break the tool bar&apos;s tip.</extracomment>
        <translation>Dem Konto eine Gruppe hinzufügen
Gruppe hinzufügen</translation>
    </message>
    <message>
        <source>Remove this group from the account</source>
        <translation>Diese Gruppe aus dem Konto entfernen</translation>
    </message>
    <message>
        <source>Add an item to the group
Add Item</source>
        <extracomment>The status bar&apos;s prompt, then after the line break the tool bar&apos;s tip.</extracomment>
        <translation>Der Gruppe eine Aufgabe hinzufügen
Aufgabe hinzufügen</translation>
    </message>
    <message>
        <source>Remove this item from the group</source>
        <translation>Diese Aufgabe aus der Gruppe entfernen</translation>
    </message>
    <message>
        <source>Add this item to the QuickList
Add to QuickList</source>
        <extracomment>The status bar&apos;s prompt, then after the line break the tool bar&apos;s tip.</extracomment>
        <translation>Diese Aufgabe in die Schnellliste aufnehmen
Zur Schnellliste hinzufügen</translation>
    </message>
    <message>
        <source>Remove this item from the QuickList</source>
        <translation>Diese Aufgabe aus der Schnellliste entfernen</translation>
    </message>
    <message>
        <source>Hide the main window.
Hide This Window</source>
        <extracomment>The status bar&apos;s prompt, then after the line break the tool bar&apos;s tip.</extracomment>
        <translation>Das Hauptfenster ausblenden.
Dieses Fenster ausblenden</translation>
    </message>
    <message>
        <source>Create a new item and &apos;sticky&apos; in the currently selected group
Create Item and Sticky</source>
        <extracomment>The status bar&apos;s prompt, then after the line break the tool bar&apos;s tip.</extracomment>
        <translation>In der ausgewählten Gruppe eine neue Aufgabe mit Notiz erstellen
Aufgabe mit Notiz erstellen</translation>
    </message>
    <message>
        <source>Edit this item&apos;s properties</source>
        <translation>Die Eigenschaften dieser Aufgabe bearbeiten</translation>
    </message>
    <message>
        <source>Tailor the application to suit you</source>
        <translation>Das Programm nach Ihren Wünschen einrichten</translation>
    </message>
    <message>
        <source>Remove a sticky</source>
        <translation>Eine Notiz entfernen</translation>
    </message>
    <message>
        <source>This will create stickies for all the items in the currently selected group.</source>
        <translation>Zeigt für alle Aufgaben der ausgewählten Gruppe Notizen an.</translation>
    </message>
    <message>
        <source>This will remove all stickies from the currently selected group.</source>
        <translation>Entfernt alle Notizen der ausgewählten Gruppe.</translation>
    </message>
    <message>
        <source>Organize all available accounts. </source>
        <translation>Alle vorhandenen Konten verwalten.</translation>
    </message>
    <message>
        <source>Send this item as an email message.</source>
        <translation>Diese Aufgabe als E-Mail versenden.</translation>
    </message>
    <message>
        <source>Toggle whether or not stickies always appear on top of other windows..
Stickies Always On Top</source>
        <extracomment>The status bar&apos;s prompt, then after the line break the tool bar&apos;s tip.</extracomment>
        <translation>Legt fest, ob Notizen immer vor anderen Fenstern bleiben.
Notizen immer im Vordergrund</translation>
    </message>
    <message>
        <source>Print vemo items</source>
        <translation>Aufgaben drucken</translation>
    </message>
    <message>
        <source>Undo the last change to the account</source>
        <translation>Die letzte Änderung am Konto rückgängig machen</translation>
    </message>
    <message>
        <source>Make the change that was undone again</source>
        <translation>Die rückgängig gemachte Änderung wiederherstellen</translation>
    </message>
    <message>
        <source>Sync this account with its server now</source>
        <translation>Dieses Konto jetzt mit seinem Server synchronisieren</translation>
    </message>
    <message>
        <source>Show only the items whose title or message holds a text</source>
        <translation>Nur die Aufgaben zeigen, deren Titel oder Beschreibung einen Text enthält</translation>
    </message>
    <message>
        <source>Create a new account
New</source>
        <extracomment>The status bar&apos;s prompt, then after the line break the tool bar&apos;s tip.</extracomment>
        <translation>Ein neues Konto erstellen
Neu</translation>
    </message>
    <message>
        <source>Open an existing account</source>
        <translation>Ein vorhandenes Konto öffnen</translation>
    </message>
    <message>
        <source>Close the active document</source>
        <translation>Das geöffnete Konto schließen</translation>
    </message>
    <message>
        <source>Save this account</source>
        <translation>Dieses Konto speichern</translation>
    </message>
    <message>
        <source>Display program information</source>
        <translation>Informationen über das Programm anzeigen</translation>
    </message>
    <message>
        <source>Quit Vemo</source>
        <translation>Vemo beenden</translation>
    </message>
    <message>
        <source>List Help topics</source>
        <translation>Die Hilfethemen anzeigen</translation>
    </message>
    <message>
        <source>Select this Vemo item. </source>
        <translation>Diese Aufgabe auswählen.</translation>
    </message>
    <message>
        <source>&amp;Undo	Ctrl+Z</source>
        <translation>&amp;Rückgängig	Strg+Z</translation>
    </message>
    <message>
        <source>&amp;Redo	Ctrl+Y</source>
        <translation>&amp;Wiederherstellen	Strg+Y</translation>
    </message>
    <message>
        <source>&amp;Undo %1	Ctrl+Z</source>
        <extracomment>%1 is the step&apos;s name, such as &quot;Delete Item&quot;.</extracomment>
        <translation>&amp;Rückgängig: %1	Strg+Z</translation>
    </message>
    <message>
        <source>&amp;Redo %1	Ctrl+Y</source>
        <translation>&amp;Wiederherstellen: %1	Strg+Y</translation>
    </message>
    <message>
        <source>&amp;Add Group...	Ctrl+G</source>
        <translation>Gruppe &amp;hinzufügen …	Strg+G</translation>
    </message>
    <message>
        <source>&amp;Remove Group	Ctrl+R</source>
        <translation>Gruppe &amp;entfernen	Strg+R</translation>
    </message>
    <message>
        <source>&amp;Show Group Stickies</source>
        <translation>Notizen der Gruppe &amp;anzeigen</translation>
    </message>
    <message>
        <source>&amp;Hide Group Stickies</source>
        <translation>Notizen der Gruppe a&amp;usblenden</translation>
    </message>
    <message>
        <source>&amp;Delete All Items In Group</source>
        <translation>Alle Aufgaben der Gruppe &amp;löschen</translation>
    </message>
    <message>
        <source>&amp;Account</source>
        <translation>&amp;Konto</translation>
    </message>
    <message>
        <source>&amp;New...	Ctrl+N</source>
        <translation>&amp;Neu …	Strg+N</translation>
    </message>
    <message>
        <source>&amp;Open...	Ctrl+O</source>
        <translation>Ö&amp;ffnen …	Strg+O</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>&amp;Save	Ctrl+S</source>
        <translation>&amp;Speichern	Strg+S</translation>
    </message>
    <message>
        <source>&amp;Print	Ctrl+P</source>
        <translation>&amp;Drucken	Strg+P</translation>
    </message>
    <message>
        <source>S&amp;ync Now	F5</source>
        <translation>Jetzt s&amp;ynchronisieren	F5</translation>
    </message>
    <message>
        <source>&amp;Manage Accounts...</source>
        <translation>Konten &amp;verwalten …</translation>
    </message>
    <message>
        <source>P&amp;references...</source>
        <translation>&amp;Einstellungen …</translation>
    </message>
    <message>
        <source>&amp;Hide Window	Ctrl+H</source>
        <translation>Fenster &amp;ausblenden	Strg+H</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Find...	Ctrl+F</source>
        <translation>&amp;Suchen …	Strg+F</translation>
    </message>
    <message>
        <source>&amp;Group</source>
        <translation>&amp;Gruppe</translation>
    </message>
    <message>
        <source>&amp;Item</source>
        <translation>&amp;Aufgabe</translation>
    </message>
    <message>
        <source>Add &amp;Item...	Ctrl+I</source>
        <translation>Aufgabe &amp;hinzufügen …	Strg+I</translation>
    </message>
    <message>
        <source>R&amp;emove Item	Del</source>
        <translation>Aufgabe &amp;entfernen	Entf</translation>
    </message>
    <message>
        <source>M&amp;ake Item And Sticky	Ins</source>
        <translation>Aufgabe &amp;mit Notiz erstellen	Einfg</translation>
    </message>
    <message>
        <source>&amp;Show Sticky</source>
        <translation>Notiz a&amp;nzeigen</translation>
    </message>
    <message>
        <source>&amp;Hide Sticky	</source>
        <translation>Notiz a&amp;usblenden	</translation>
    </message>
    <message>
        <source>Add to &amp;Quick List	Ctrl+Q</source>
        <translation>Zur &amp;Schnellliste hinzufügen	Strg+Q</translation>
    </message>
    <message>
        <source>Re&amp;move From Quick List	Ctrl+Shift+Q</source>
        <translation>Aus der Schnellliste ent&amp;fernen	Strg+Umschalt+Q</translation>
    </message>
    <message>
        <source>Se&amp;nd Item	Alt+S</source>
        <translation>Per E-Mail &amp;versenden	Alt+S</translation>
    </message>
    <message>
        <source>P&amp;roperties...	Alt+Enter</source>
        <translation>E&amp;igenschaften …	Alt+Eingabe</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Help Topics</source>
        <translation>&amp;Hilfethemen</translation>
    </message>
    <message>
        <source>&amp;About Vemo...</source>
        <translation>Ü&amp;ber Vemo …</translation>
    </message>
    <message>
        <source>Add to &amp;Quick List</source>
        <translation>Zur &amp;Schnellliste hinzufügen</translation>
    </message>
    <message>
        <source>Re&amp;move From Quick List</source>
        <translation>Aus der Schnellliste ent&amp;fernen</translation>
    </message>
    <message>
        <source>&amp;Hide Sticky</source>
        <translation>Notiz a&amp;usblenden</translation>
    </message>
    <message>
        <source>&amp;Delete Item</source>
        <translation>Aufgabe &amp;löschen</translation>
    </message>
    <message>
        <source>Se&amp;nd Item</source>
        <translation>Per E-Mail &amp;versenden</translation>
    </message>
    <message>
        <source>P&amp;roperties...</source>
        <translation>E&amp;igenschaften …</translation>
    </message>
    <message>
        <source>&amp;New Account...	Ctrl+N</source>
        <translation>&amp;Neues Konto …	Strg+N</translation>
    </message>
    <message>
        <source>&amp;Open Account...	Ctrl+O</source>
        <translation>Konto ö&amp;ffnen …	Strg+O</translation>
    </message>
    <message>
        <source>&amp;Save Account	Ctrl+S</source>
        <translation>Konto &amp;speichern	Strg+S</translation>
    </message>
    <message>
        <source>Task Completed</source>
        <translation>Aufgabe erledigt</translation>
    </message>
    <message>
        <source>Stickies Always On &amp;Top</source>
        <translation>Notizen immer im Vor&amp;dergrund</translation>
    </message>
    <message>
        <source>&amp;Show/Hide Main Window</source>
        <translation>&amp;Hauptfenster anzeigen/ausblenden</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Aufgabe</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Konto</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
</context>
<context>
    <name>CDesktopAnnouncer</name>
    <message>
        <source>Missed Reminders</source>
        <translation>Verpasste Erinnerungen</translation>
    </message>
</context>
<context>
    <name>CFilterBar</name>
    <message>
        <source>Hide &amp;completed items</source>
        <translation>&amp;Erledigte Aufgaben ausblenden</translation>
    </message>
    <message>
        <source>Find in titles and messages</source>
        <translation>In Titeln und Beschreibungen suchen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
</context>
<context>
    <name>CGeneralPage</name>
    <message>
        <source>Vemo could not change whether it starts when you log in.  Make sure that your settings folder can be written to.</source>
        <translation>Vemo konnte nicht ändern, ob es beim Anmelden startet. Stellen Sie sicher, dass in Ihren Einstellungsordner geschrieben werden darf.</translation>
    </message>
    <message>
        <source>Select the button labeled &apos;Sticky Colors and Font...&apos; to set the default colors and font for all new stickies created in Vemo.</source>
        <translation>Mit der Schaltfläche „Notizfarben und Schrift …“ legen Sie die Standardfarben und die Schrift für alle neuen Notizen in Vemo fest.</translation>
    </message>
    <message>
        <source>&amp;Hover over sticky to set focus.</source>
        <translation>Notiz beim &amp;Überfahren mit der Maus aktivieren.</translation>
    </message>
    <message>
        <source>&amp;Stickies stay on top of all windows.</source>
        <translation>Notizen bleiben &amp;vor allen Fenstern.</translation>
    </message>
    <message>
        <source>&amp;Display border on sticky when it doesn&apos;t have focus.</source>
        <translation>&amp;Rahmen um Notizen ohne Fokus anzeigen.</translation>
    </message>
    <message>
        <source>&amp;Automatically save the currently open account</source>
        <translation>Das geöffnete Konto automatisch &amp;speichern</translation>
    </message>
    <message>
        <source>Start Vemo when I &amp;log in</source>
        <translation>Vemo beim &amp;Anmelden starten</translation>
    </message>
    <message>
        <source>Show Do By and &amp;priority columns</source>
        <translation>Spalten „Fällig am“ und „&amp;Priorität“ anzeigen</translation>
    </message>
    <message>
        <source>&amp;Keep completed items at the bottom</source>
        <translation>&amp;Erledigte Aufgaben ans Ende stellen</translation>
    </message>
    <message>
        <source>Stickies</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>Sticky Colors and Font...</source>
        <translation>Notizfarben und Schrift …</translation>
    </message>
    <message>
        <source>Auto Save</source>
        <translation>Automatisch speichern</translation>
    </message>
    <message>
        <source>Save the currently open account every</source>
        <extracomment>Before a field of minutes, followed by &quot;minutes.&quot;.</extracomment>
        <translation>Das geöffnete Konto speichern alle</translation>
    </message>
    <message>
        <source>minutes.</source>
        <extracomment>After &quot;Save the currently open account every&quot; and a field of minutes.</extracomment>
        <translation>Minuten.</translation>
    </message>
    <message>
        <source>List</source>
        <translation>Liste</translation>
    </message>
</context>
<context>
    <name>CGroupTreeModel</name>
    <message>
        <source>Overdue</source>
        <translation>Überfällig</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Do By</source>
        <extracomment>The column of the date and time an item is to be done by.</extracomment>
        <translation>Fällig am</translation>
    </message>
    <message>
        <source>Priority</source>
        <translation>Priorität</translation>
    </message>
    <message>
        <source>Open</source>
        <extracomment>The column that counts a group&apos;s items not yet completed.</extracomment>
        <translation>Offen</translation>
    </message>
    <message>
        <source>Low priority</source>
        <translation>Niedrige Priorität</translation>
    </message>
    <message>
        <source>Normal priority</source>
        <translation>Mittlere Priorität</translation>
    </message>
    <message>
        <source>High priority</source>
        <translation>Hohe Priorität</translation>
    </message>
    <message>
        <source>Do By %1</source>
        <translation>Fällig am %1</translation>
    </message>
    <message>
        <source>completed</source>
        <translation>erledigt</translation>
    </message>
    <message>
        <source>reminder set</source>
        <translation>Erinnerung gesetzt</translation>
    </message>
    <message>
        <source>note on the desktop</source>
        <translation>Notiz auf dem Desktop</translation>
    </message>
    <message numerus="yes">
        <source>%n open</source>
        <translation>
            <numerusform>%n offen</numerusform>
            <numerusform>%n offen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CGroupView</name>
    <message>
        <source>No item matches the filter.</source>
        <translation>Keine Aufgabe passt zum Suchtext.</translation>
    </message>
    <message>
        <source>Press Ctrl+N to make your first account, or Ctrl+O to open one.</source>
        <translation>Drücken Sie Strg+N, um Ihr erstes Konto zu erstellen, oder Strg+O, um eines zu öffnen.</translation>
    </message>
    <message>
        <source>Press Ctrl+G to add a group.</source>
        <translation>Drücken Sie Strg+G, um eine Gruppe hinzuzufügen.</translation>
    </message>
    <message>
        <source>Groups and items</source>
        <translation>Gruppen und Aufgaben</translation>
    </message>
</context>
<context>
    <name>CIcalCalendar</name>
    <message>
        <source>not UTF-8 text</source>
        <translation>kein UTF-8-Text</translation>
    </message>
    <message>
        <source>not iCalendar</source>
        <translation>kein iCalendar</translation>
    </message>
    <message>
        <source>not valid iCalendar: %1</source>
        <translation>kein gültiges iCalendar: %1</translation>
    </message>
</context>
<context>
    <name>CIcalLimits</name>
    <message>
        <source>line %1: components nested deeper than %2</source>
        <translation>Zeile %1: Komponenten tiefer als %2 Ebenen verschachtelt</translation>
    </message>
    <message>
        <source>line %1: END without a BEGIN</source>
        <translation>Zeile %1: END ohne BEGIN</translation>
    </message>
    <message>
        <source>line %1: more than %2 properties in one component</source>
        <translation>Zeile %1: mehr als %2 Eigenschaften in einer Komponente</translation>
    </message>
    <message>
        <source>%1 is not a duration Vemo can hold</source>
        <translation>%1 ist keine Dauer, die Vemo speichern kann</translation>
    </message>
    <message>
        <source>larger than %1 MiB</source>
        <translation>größer als %1 MiB</translation>
    </message>
    <message>
        <source>line %1 is longer than %2 MiB</source>
        <translation>Zeile %1 ist länger als %2 MiB</translation>
    </message>
    <message>
        <source>more than %1 lines</source>
        <translation>mehr als %1 Zeilen</translation>
    </message>
    <message>
        <source>the time zone &quot;%1&quot; changes too often: RRULE:%2</source>
        <translation>die Zeitzone „%1“ wechselt zu oft: RRULE:%2</translation>
    </message>
</context>
<context>
    <name>CItemDlg</name>
    <message>
        <source>Vemo can&apos;t keep a Do By time before December 13, 1901 or after January 19, 2038.  Please choose another date or time.</source>
        <extracomment>The first and last days a Do By can fall on, December 13, 1901 and January 19, 2038.</extracomment>
        <translation>Vemo kann keine Fälligkeit vor dem 13. Dezember 1901 oder nach dem 19. Januar 2038 speichern. Bitte wählen Sie ein anderes Datum oder eine andere Uhrzeit.</translation>
    </message>
    <message>
        <source>&amp;Title</source>
        <translation>&amp;Titel</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>at</source>
        <extracomment>Between the Do By date and its time of day.</extracomment>
        <translation>um</translation>
    </message>
    <message>
        <source>&amp;QuickListed</source>
        <translation>In der &amp;Schnellliste</translation>
    </message>
    <message>
        <source>&amp;Has Sticky</source>
        <translation>Mit &amp;Notiz</translation>
    </message>
    <message>
        <source>&amp;Remind me</source>
        <translation>&amp;Erinnern</translation>
    </message>
    <message>
        <source>R&amp;eminder Options...</source>
        <translation>Erinnerungs&amp;optionen …</translation>
    </message>
    <message>
        <source>&amp;Do By:</source>
        <translation>&amp;Fällig am:</translation>
    </message>
    <message>
        <source>&amp;Priority:</source>
        <translation>&amp;Priorität:</translation>
    </message>
    <message>
        <source>&amp;Message</source>
        <translation>&amp;Beschreibung</translation>
    </message>
    <message>
        <source>Priority</source>
        <translation>Priorität</translation>
    </message>
    <message>
        <source>Do By time</source>
        <translation>Uhrzeit der Fälligkeit</translation>
    </message>
</context>
<context>
    <name>CItemIcal</name>
    <message>
        <source>%1: %2 is imported without a repeat</source>
        <extracomment>%1 names the to-do, %2 is its repeat rule.</extracomment>
        <translation>%1: %2 wird ohne Wiederholung importiert</translation>
    </message>
    <message>
        <source>%1: %2 is imported as a plain %3 repeat</source>
        <extracomment>%1 names the to-do, %2 is its repeat rule, %3 the rule&apos;s frequency, such as &quot;daily&quot;.</extracomment>
        <translation>%1: %2 wird als einfache Wiederholung (%3) importiert</translation>
    </message>
    <message>
        <source>%1 is not a time Vemo can hold</source>
        <translation>%1 ist keine Zeit, die Vemo speichern kann</translation>
    </message>
    <message>
        <source>the day of %1 is not a time Vemo can hold</source>
        <translation>der Tag von %1 ist keine Zeit, die Vemo speichern kann</translation>
    </message>
</context>
<context>
    <name>CItemPrintJob</name>
    <message>
        <source>Vemo List</source>
        <extracomment>The print job&apos;s name, as the printer&apos;s queue and the progress window show it.</extracomment>
        <translation>Vemo-Liste</translation>
    </message>
    <message>
        <source>Vemo List - %1</source>
        <extracomment>The printed pages&apos; default header. %1 is the account&apos;s, group&apos;s or item&apos;s title.</extracomment>
        <translation>Vemo-Liste - %1</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <extracomment>Beside the header on every printed page: %1 is the page&apos;s number, %2 the number of pages.</extracomment>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>Status</source>
        <extracomment>The printed column of the boxes that show whether an item is completed.</extracomment>
        <translation>Status</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Do By</source>
        <translation>Fällig am</translation>
    </message>
    <message>
        <source>Priority</source>
        <translation>Priorität</translation>
    </message>
</context>
<context>
    <name>CItemTodo</name>
    <message>
        <source>no VCALENDAR</source>
        <translation>kein VCALENDAR</translation>
    </message>
    <message>
        <source>no VTODO without a RECURRENCE-ID</source>
        <translation>kein VTODO ohne RECURRENCE-ID</translation>
    </message>
    <message>
        <source>the UID holds a control character</source>
        <translation>die UID enthält ein Steuerzeichen</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>Things to do</source>
        <translation>Zu erledigen</translation>
    </message>
    <message>
        <source>[No Account]</source>
        <translation>[Kein Konto]</translation>
    </message>
    <message>
        <source>For Help, press F1</source>
        <translation>Hilfe mit F1</translation>
    </message>
    <message>
        <source>%1 - Vemo</source>
        <extracomment>%1 is the open account&apos;s name, or &quot;[No Account]&quot;.</extracomment>
        <translation>%1 - Vemo</translation>
    </message>
    <message>
        <source>More Commands</source>
        <translation>Weitere Befehle</translation>
    </message>
</context>
<context>
    <name>CMissedRemindersDlg</name>
    <message>
        <source>Vemo - Missed Reminders</source>
        <translation>Vemo - Verpasste Erinnerungen</translation>
    </message>
    <message>
        <source>You asked me to remind you about these.</source>
        <translation>Sie wollten hieran erinnert werden.</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Reminder Time</source>
        <translation>Erinnerungszeit</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Dismiss All</source>
        <translation>Alle schließen</translation>
    </message>
    <message>
        <source>Missed reminders</source>
        <translation>Verpasste Erinnerungen</translation>
    </message>
</context>
<context>
    <name>CNewAccountDlg</name>
    <message>
        <source>Vemo - New Account</source>
        <translation>Vemo - Neues Konto</translation>
    </message>
    <message>
        <source>&amp;Enter the name of the new account:</source>
        <translation>&amp;Geben Sie den Namen des neuen Kontos ein:</translation>
    </message>
</context>
<context>
    <name>CNewGroupDlg</name>
    <message>
        <source>Vemo - New Group</source>
        <translation>Vemo - Neue Gruppe</translation>
    </message>
    <message>
        <source>&amp;Enter the name of your new group:</source>
        <translation>&amp;Geben Sie den Namen der neuen Gruppe ein:</translation>
    </message>
</context>
<context>
    <name>CPasswordDlg</name>
    <message>
        <source>To sync this account, Vemo needs the password of %1 on the server %2. It keeps the password until Vemo ends.</source>
        <translation>Um dieses Konto zu synchronisieren, braucht Vemo das Passwort von %1 auf dem Server %2. Das Passwort wird aufbewahrt, bis Vemo beendet wird.</translation>
    </message>
    <message>
        <source>Vemo - Password</source>
        <translation>Vemo - Passwort</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Passwort:</translation>
    </message>
</context>
<context>
    <name>CPrefMailPage</name>
    <message>
        <source>Mail Properties</source>
        <translation>E-Mail-Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Always send to this address:</source>
        <translation>&amp;Immer an diese Adresse senden:</translation>
    </message>
    <message>
        <source>A&amp;ppend this to the beginning of every message:</source>
        <translation>&amp;Diesen Text jeder Nachricht voranstellen:</translation>
    </message>
    <message>
        <source>Sender Name (optional):</source>
        <translation>Absendername (optional):</translation>
    </message>
</context>
<context>
    <name>CPreferencesSheet</name>
    <message>
        <source>Vemo - Preferences</source>
        <translation>Vemo - Einstellungen</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Reminders</source>
        <translation>Erinnerungen</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Synchronisation</translation>
    </message>
</context>
<context>
    <name>CPrintJob</name>
    <message>
        <source>Could not start print job.</source>
        <translation>Der Druckauftrag konnte nicht gestartet werden.</translation>
    </message>
</context>
<context>
    <name>CPrintOptionsDlg</name>
    <message>
        <source>&amp;Header:
Note that if you leave this box empty, Vemo will use the title of the account, the title of the group or the title of the account depending on which radio button is selected above.</source>
        <translation>&amp;Kopfzeile:
Wenn Sie dieses Feld leer lassen, verwendet Vemo den Namen des Kontos, den Namen der Gruppe oder den Namen des Kontos, je nachdem, welche Option oben gewählt ist.</translation>
    </message>
    <message>
        <source>Vemo - Print Options</source>
        <translation>Vemo - Druckoptionen</translation>
    </message>
    <message>
        <source>Items to Print</source>
        <translation>Zu druckende Aufgaben</translation>
    </message>
    <message>
        <source>Print current item (%1)</source>
        <extracomment>%1 is the item&apos;s title.</extracomment>
        <translation>Ausgewählte Aufgabe drucken (%1)</translation>
    </message>
    <message>
        <source>&amp;Print currently selected item</source>
        <translation>Ausgewählte Aufgabe &amp;drucken</translation>
    </message>
    <message>
        <source>Print current group (%1)</source>
        <extracomment>%1 is the group&apos;s name.</extracomment>
        <translation>Ausgewählte Gruppe drucken (%1)</translation>
    </message>
    <message>
        <source>Print &amp;all</source>
        <translation>&amp;Alle drucken</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
</context>
<context>
    <name>CPrintProgressDlg</name>
    <message>
        <source>Page %1 of %2, %3 left to end ..</source>
        <extracomment>%1 is the page being printed, %2 the number of pages, %3 the time left, such as &quot;12 seconds&quot;.</extracomment>
        <translation>Seite %1 von %2, noch %3 bis zum Ende …</translation>
    </message>
    <message>
        <source>Printing %1...</source>
        <extracomment>%1 is the print job&apos;s name.</extracomment>
        <translation>%1 wird gedruckt …</translation>
    </message>
    <message>
        <source>Printing %1 on %2</source>
        <extracomment>%1 is the print job&apos;s name, %2 the printer&apos;s.</extracomment>
        <translation>%1 wird auf %2 gedruckt</translation>
    </message>
    <message>
        <source>%1 %</source>
        <extracomment>The share of the pages printed so far.</extracomment>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>&quot;%1 minutes, %2 seconds&quot;</source>
        <translation>„%1 Minuten, %2 Sekunden“</translation>
    </message>
    <message numerus="yes">
        <source>%n seconds</source>
        <translation>
            <numerusform>%n Sekunde</numerusform>
            <numerusform>%n Sekunden</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CPriorityCombo</name>
    <message>
        <source>Low</source>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Hoch</translation>
    </message>
</context>
<context>
    <name>CReminderAlertDlg</name>
    <message>
        <source>Vemo - %1</source>
        <extracomment>%1 is the item&apos;s title.</extracomment>
        <translation>Vemo - %1</translation>
    </message>
    <message>
        <source>You asked me to remind you about this.</source>
        <translation>Sie wollten hieran erinnert werden.</translation>
    </message>
    <message>
        <source>Reminder Time:</source>
        <translation>Erinnerungszeit:</translation>
    </message>
    <message>
        <source>Current Time:</source>
        <translation>Aktuelle Zeit:</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Beschreibung</translation>
    </message>
</context>
<context>
    <name>CReminderNotification</name>
    <message>
        <source>Snooze 10 minutes</source>
        <translation>10 Minuten schlummern</translation>
    </message>
    <message>
        <source>Open</source>
        <extracomment>Opens the item the reminder is for.</extracomment>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Vemo - %1</source>
        <translation>Vemo - %1</translation>
    </message>
</context>
<context>
    <name>CReminderOptionsDlg</name>
    <message>
        <source>You have requested that E-Mail be sent to remind you, but you haven&apos;t specified an E-Mail recipient.
To do so, select Account-&gt;Preferences and enter a mail recipient under the Mail tab in the Preferences dialog.</source>
        <translation>Sie möchten per E-Mail erinnert werden, haben aber keinen Empfänger angegeben.
Wählen Sie dazu Konto-&gt;Einstellungen und geben Sie auf der Seite „E-Mail“ der Einstellungen einen Empfänger ein.</translation>
    </message>
    <message>
        <source>You have requested that E-Mail be sent to remind you, but there is no mail program on this computer for Vemo to send it with.
To send reminder E-Mail, install a mail program that provides sendmail, such as msmtp-mta.</source>
        <translation>Sie möchten per E-Mail erinnert werden, aber auf diesem Rechner gibt es kein E-Mail-Programm, über das Vemo sie versenden kann.
Um Erinnerungen per E-Mail zu erhalten, installieren Sie ein E-Mail-Programm, das sendmail bereitstellt, etwa msmtp-mta.</translation>
    </message>
    <message>
        <source>Reminder Options</source>
        <translation>Erinnerungsoptionen</translation>
    </message>
    <message>
        <source>&amp;Play a sound to remind me</source>
        <translation>Mit einem &amp;Ton erinnern</translation>
    </message>
    <message>
        <source>&amp;Display message box to remind me</source>
        <translation>Mit einem &amp;Meldungsfenster erinnern</translation>
    </message>
    <message>
        <source>Remind me with &amp;E-Mail</source>
        <translation>Per &amp;E-Mail erinnern</translation>
    </message>
    <message>
        <source>Remind &amp;me every...</source>
        <extracomment>Followed by the choice of a day, week, month or year.</extracomment>
        <translation>Erinnerung &amp;wiederholen:</translation>
    </message>
    <message>
        <source>D&amp;ay</source>
        <translation>T&amp;äglich</translation>
    </message>
    <message>
        <source>&amp;Week</source>
        <translation>Wö&amp;chentlich</translation>
    </message>
    <message>
        <source>M&amp;onth</source>
        <translation>Mo&amp;natlich</translation>
    </message>
    <message>
        <source>&amp;Year</source>
        <translation>&amp;Jährlich</translation>
    </message>
    <message>
        <source>&amp;Remind me</source>
        <extracomment>Before a field of minutes, followed by &quot;minutes before the Do By time&quot;.</extracomment>
        <translation>E&amp;rinnern</translation>
    </message>
    <message>
        <source>minutes before the Do By time</source>
        <extracomment>After &quot;Remind me&quot; and a field of minutes.</extracomment>
        <translation>Minuten vor der Fälligkeit</translation>
    </message>
</context>
<context>
    <name>CRemindersPage</name>
    <message>
        <source>Sound Files (*.wav);;All Files (*)</source>
        <translation>Audiodateien (*.wav);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>&amp;Play this sound for reminders</source>
        <translation>Diesen &amp;Ton bei Erinnerungen abspielen</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Durchsuchen …</translation>
    </message>
</context>
<context>
    <name>CSendmailTransport</name>
    <message>
        <source>Send Mail failed to send message.</source>
        <translation>Die Nachricht konnte nicht gesendet werden.</translation>
    </message>
    <message>
        <source>This item is too long to be handed to your mail program.  Shorten its message, or copy the message into a new E-Mail yourself.</source>
        <translation>Diese Aufgabe ist zu lang, um sie an Ihr E-Mail-Programm zu übergeben. Kürzen Sie ihre Beschreibung, oder kopieren Sie die Beschreibung selbst in eine neue E-Mail.</translation>
    </message>
</context>
<context>
    <name>CSingleInstance</name>
    <message>
        <source>There&apos;s another instance of Vemo running.  It is recommended (and required) that only one instance of Vemo is running at any time.</source>
        <translation>Vemo läuft bereits. Es wird empfohlen (und ist erforderlich), dass Vemo immer nur einmal läuft.</translation>
    </message>
    <message>
        <source>Vemo could not make sure that only one instance of Vemo is running, because the folder %1 is missing or not private to you.  Set XDG_RUNTIME_DIR to a folder that only you can write to, and start Vemo again.</source>
        <translation>Vemo konnte nicht sicherstellen, dass es nur einmal läuft, denn der Ordner %1 fehlt oder gehört nicht Ihnen allein. Setzen Sie XDG_RUNTIME_DIR auf einen Ordner, in den nur Sie schreiben dürfen, und starten Sie Vemo erneut.</translation>
    </message>
    <message>
        <source>Vemo could not make sure that only one instance of Vemo is running, because it could not create its lock file in the folder %1.  Check that you may write to this folder, and start Vemo again.</source>
        <translation>Vemo konnte nicht sicherstellen, dass es nur einmal läuft, denn es konnte seine Sperrdatei im Ordner %1 nicht anlegen. Prüfen Sie, ob Sie in diesen Ordner schreiben dürfen, und starten Sie Vemo erneut.</translation>
    </message>
    <message>
        <source>Vemo could not make sure that only one instance of Vemo is running, because its lock file %1 is %2, not a file.  Remove it, and start Vemo again.</source>
        <extracomment>%1 is the lock file&apos;s path, %2 &quot;a link&quot;, &quot;a folder&quot; or &quot;a special file&quot;.</extracomment>
        <translation>Vemo konnte nicht sicherstellen, dass es nur einmal läuft, denn seine Sperrdatei %1 ist %2, keine Datei. Entfernen Sie sie, und starten Sie Vemo erneut.</translation>
    </message>
    <message>
        <source>Vemo could not open its connection for later starts in the folder %1, so starting Vemo again will not bring the running Vemo forward.</source>
        <translation>Vemo konnte seine Verbindung für spätere Starts im Ordner %1 nicht öffnen. Ein erneuter Start von Vemo holt das laufende Vemo daher nicht in den Vordergrund.</translation>
    </message>
    <message>
        <source>a link</source>
        <translation>ein Link</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>ein Ordner</translation>
    </message>
    <message>
        <source>a special file</source>
        <translation>eine Spezialdatei</translation>
    </message>
</context>
<context>
    <name>CSnoozeChoice</name>
    <message>
        <source>&amp;Snooze</source>
        <translation>&amp;Schlummern</translation>
    </message>
    <message>
        <source>Snooze for</source>
        <translation>Schlummern für</translation>
    </message>
    <message>
        <source>until tomorrow 09:00</source>
        <translation>bis morgen, 09:00 Uhr</translation>
    </message>
    <message>
        <source>1 hour</source>
        <translation>1 Stunde</translation>
    </message>
    <message numerus="yes">
        <source>%n minutes</source>
        <translation>
            <numerusform>%n Minute</numerusform>
            <numerusform>%n Minuten</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CStickyEdit</name>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
</context>
<context>
    <name>CStickyLookDlg</name>
    <message>
        <source>Vemo - Sticky Colors And Font</source>
        <translation>Vemo - Notizfarben und Schrift</translation>
    </message>
    <message>
        <source>&amp;Text Color...</source>
        <translation>&amp;Textfarbe …</translation>
    </message>
    <message>
        <source>&amp;Background Color...</source>
        <translation>&amp;Hintergrundfarbe …</translation>
    </message>
    <message>
        <source>&amp;Font...</source>
        <translation>&amp;Schrift …</translation>
    </message>
    <message>
        <source>&amp;Use Defaults</source>
        <translation>Standard&amp;werte</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>Beispiel</translation>
    </message>
    <message>
        <source>This is a test.</source>
        <translation>Dies ist ein Test.</translation>
    </message>
</context>
<context>
    <name>CStickyWnd</name>
    <message>
        <source>^%1^
^Group^: %2
^Priority^: %3
^Do By^: %4</source>
        <extracomment>The note&apos;s tip: carets mark the bold parts. %1 is the item&apos;s title, %2 its group&apos;s name, %3 its priority and %4 its Do By.</extracomment>
        <translation>^%1^
^Gruppe^: %2
^Priorität^: %3
^Fällig am^: %4</translation>
    </message>
    <message>
        <source> (COMPLETED)</source>
        <extracomment>After the title of a completed item.</extracomment>
        <translation> (ERLEDIGT)</translation>
    </message>
    <message>
        <source>%1(R)</source>
        <extracomment>%1 is the Do By; the mark says the item has a reminder.</extracomment>
        <translation>%1(E)</translation>
    </message>
    <message>
        <source>Sticky</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Colors and Font</source>
        <translation>Farben und Schrift</translation>
    </message>
    <message>
        <source>&amp;Colors and Font...</source>
        <translation>F&amp;arben und Schrift …</translation>
    </message>
</context>
<context>
    <name>CSyncCommand</name>
    <message>
        <source>Password for %1 at %2: </source>
        <extracomment>%1 is the user&apos;s name, %2 the server&apos;s.</extracomment>
        <translation>Passwort für %1 auf %2: </translation>
    </message>
    <message>
        <source>%1: its sync state %2 cannot be read or written</source>
        <extracomment>%1 is the account&apos;s folder, %2 the file of its sync state.</extracomment>
        <translation>%1: sein Synchronisationsstand %2 kann nicht gelesen oder geschrieben werden</translation>
    </message>
    <message>
        <source>%1 is open in Vemo, or a sync of it is running: open another account in Vemo, or close it, and sync again</source>
        <translation>%1 ist in Vemo geöffnet, oder es wird gerade synchronisiert: Öffnen Sie in Vemo ein anderes Konto oder schließen Sie es, und synchronisieren Sie erneut</translation>
    </message>
    <message>
        <source>%1, so nothing was synced</source>
        <extracomment>%1 is why a group file cannot be read.</extracomment>
        <translation>%1, daher wurde nichts synchronisiert</translation>
    </message>
    <message>
        <source>%1: the account cannot be opened whole, so nothing was synced</source>
        <translation>%1: das Konto kann nicht vollständig geöffnet werden, daher wurde nichts synchronisiert</translation>
    </message>
    <message>
        <source>%1 is plain http to another machine, so the password and the tasks would cross the network readable by anyone on the way: use https, or --insecure to sync all the same</source>
        <translation>%1 ist unverschlüsseltes http zu einem anderen Rechner, Passwort und Aufgaben wären also auf dem Weg durch das Netz für jeden lesbar: Verwenden Sie https, oder --insecure, um trotzdem zu synchronisieren</translation>
    </message>
    <message>
        <source>no password: set VEMO_SYNC_PASSWORD, or run vemo-cli sync on a terminal</source>
        <translation>kein Passwort: Setzen Sie VEMO_SYNC_PASSWORD, oder rufen Sie vemo-cli sync in einem Terminal auf</translation>
    </message>
    <message>
        <source>the first sync of an account needs --url and --user</source>
        <translation>die erste Synchronisation eines Kontos braucht --url und --user</translation>
    </message>
    <message>
        <source>%1 is no http:// or https:// address</source>
        <translation>%1 ist keine http://- oder https://-Adresse</translation>
    </message>
    <message>
        <source>%1 syncs with %2 as %3; with another server or user every item would end up twice: sync a copy of the account there (vemo-cli export and import) instead</source>
        <extracomment>%1 is the account&apos;s folder, %2 the server it syncs with, %3 the user&apos;s name there.</extracomment>
        <translation>%1 wird mit %2 als %3 synchronisiert; mit einem anderen Server oder Benutzer gäbe es jede Aufgabe doppelt: Synchronisieren Sie stattdessen eine Kopie des Kontos dorthin (vemo-cli export und import)</translation>
    </message>
    <message numerus="yes">
        <source>the sync would delete %n items, more than half of what one side holds: nothing was deleted; --force lets it go on</source>
        <translation>
            <numerusform>die Synchronisation würde %n Aufgabe löschen, mehr als die Hälfte dessen, was eine Seite enthält: Es wurde nichts gelöscht; mit --force geht es weiter</numerusform>
            <numerusform>die Synchronisation würde %n Aufgaben löschen, mehr als die Hälfte dessen, was eine Seite enthält: Es wurde nichts gelöscht; mit --force geht es weiter</numerusform>
        </translation>
    </message>
    <message>
        <source>standard output cannot be written</source>
        <translation>in die Standardausgabe kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Syncing %1: %2 of %3</source>
        <extracomment>%1 is a group&apos;s name, %2 the items done so far, %3 all its items.</extracomment>
        <translation>%1 wird synchronisiert: %2 von %3</translation>
    </message>
    <message numerus="yes">
        <source>%n items could not be synced and will be tried again</source>
        <translation>
            <numerusform>%n Aufgabe konnte nicht synchronisiert werden und wird erneut versucht</numerusform>
            <numerusform>%n Aufgaben konnten nicht synchronisiert werden und werden erneut versucht</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CSyncEngine</name>
    <message>
        <source>The account could not be saved, so the sync stopped.  Check that the disk has room and that the account&apos;s folder can be written.</source>
        <translation>Das Konto konnte nicht gespeichert werden, daher wurde die Synchronisation abgebrochen. Prüfen Sie, ob auf dem Datenträger Platz ist und ob in den Ordner des Kontos geschrieben werden darf.</translation>
    </message>
    <message>
        <source>The sync state in the account&apos;s folder could not be written.</source>
        <translation>Der Synchronisationsstand im Ordner des Kontos konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The group &quot;%1&quot; could not be renamed to &quot;%2&quot;, as the server&apos;s task list was.</source>
        <extracomment>%1 is the group&apos;s name, %2 the name of the server&apos;s task list.</extracomment>
        <translation>Die Gruppe „%1“ konnte nicht wie die Aufgabenliste des Servers in „%2“ umbenannt werden.</translation>
    </message>
    <message numerus="yes">
        <source>This sync would delete %n items, more than half of them, so nothing was deleted.</source>
        <translation>
            <numerusform>Diese Synchronisation würde %n Aufgabe löschen, mehr als die Hälfte, daher wurde nichts gelöscht.</numerusform>
            <numerusform>Diese Synchronisation würde %n Aufgaben löschen, mehr als die Hälfte, daher wurde nichts gelöscht.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is read-only on the server.</source>
        <extracomment>%1 is the name of a group whose task list the server does not let Vemo change.</extracomment>
        <translation>%1 ist auf dem Server schreibgeschützt.</translation>
    </message>
    <message>
        <source>The server does not let Vemo make a task list.</source>
        <translation>Der Server erlaubt Vemo nicht, eine Aufgabenliste anzulegen.</translation>
    </message>
</context>
<context>
    <name>CSyncPage</name>
    <message>
        <source>Open an account to keep it in sync with a server.</source>
        <translation>Öffnen Sie ein Konto, um es mit einem Server zu synchronisieren.</translation>
    </message>
    <message>
        <source>Type the server&apos;s address, such as https://dav.example.com/.</source>
        <translation>Geben Sie die Adresse des Servers ein, zum Beispiel https://dav.example.com/.</translation>
    </message>
    <message>
        <source>%1 is not encrypted, so your password and tasks would cross the network readable by anyone on the way.  Use this address all the same?</source>
        <translation>%1 ist nicht verschlüsselt, Ihr Passwort und Ihre Aufgaben wären also auf dem Weg durch das Netz für jeden lesbar. Diese Adresse trotzdem verwenden?</translation>
    </message>
    <message>
        <source>Vemo could not store the server in the account&apos;s folder.  Make sure that the folder can be written to.</source>
        <translation>Vemo konnte den Server nicht im Ordner des Kontos speichern. Stellen Sie sicher, dass in den Ordner geschrieben werden darf.</translation>
    </message>
    <message>
        <source>This account already syncs with %1 as %2.  With another server or user, every task would end up twice: set up a copy of the account for it instead.</source>
        <translation>Dieses Konto wird bereits mit %1 als %2 synchronisiert. Mit einem anderen Server oder Benutzer gäbe es jede Aufgabe doppelt: Richten Sie dafür stattdessen eine Kopie des Kontos ein.</translation>
    </message>
    <message>
        <source>Asking the server...</source>
        <translation>Der Server wird abgefragt …</translation>
    </message>
    <message>
        <source>Found 1 task list for %1.</source>
        <translation>1 Aufgabenliste für %1 gefunden.</translation>
    </message>
    <message numerus="yes">
        <source>Found %n task lists for %1.</source>
        <extracomment>%1 is the user&apos;s name on the server.</extracomment>
        <translation>
            <numerusform>%n Aufgabenliste für %1 gefunden.</numerusform>
            <numerusform>%n Aufgabenlisten für %1 gefunden.</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Keep this account in sync with a calendar server</source>
        <translation>Dieses Konto mit einem &amp;Kalenderserver synchronisieren</translation>
    </message>
    <message>
        <source>&amp;Test Connection</source>
        <translation>Verbindung &amp;testen</translation>
    </message>
    <message>
        <source>&amp;Server address:</source>
        <translation>&amp;Serveradresse:</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>&amp;Benutzername:</translation>
    </message>
    <message>
        <source>Pass&amp;word:</source>
        <translation>&amp;Passwort:</translation>
    </message>
    <message>
        <source>Sync &amp;every</source>
        <extracomment>Before a field of minutes, followed by &quot;minutes (0: only when asked).&quot;.</extracomment>
        <translation>Synchronisieren &amp;alle</translation>
    </message>
    <message>
        <source>minutes (0: only when asked).</source>
        <translation>Minuten (0: nur auf Anforderung).</translation>
    </message>
</context>
<context>
    <name>CSyncPassword</name>
    <message>
        <source>Vemo found no keyring on this desktop to keep the server&apos;s password in, so it keeps the password only until Vemo ends and asks for it at the first sync each time Vemo starts.

To have it kept, start your desktop&apos;s keyring and enter the password on the Sync page of Preferences again.</source>
        <translation>Vemo hat auf diesem Desktop keinen Schlüsselbund gefunden, in dem es das Passwort des Servers aufbewahren kann. Es behält das Passwort daher nur, bis Vemo beendet wird, und fragt bei jedem Start von Vemo bei der ersten Synchronisation danach.

Damit es aufbewahrt wird, starten Sie den Schlüsselbund Ihres Desktops, und geben Sie das Passwort in den Einstellungen auf der Seite „Synchronisation“ erneut ein.</translation>
    </message>
</context>
<context>
    <name>CSyncPlan</name>
    <message>
        <source>make a task list for the group &quot;%1&quot;</source>
        <translation>eine Aufgabenliste für die Gruppe „%1“ anlegen</translation>
    </message>
    <message>
        <source>sync the group &quot;%1&quot; with the list &quot;%2&quot;</source>
        <translation>die Gruppe „%1“ mit der Liste „%2“ synchronisieren</translation>
    </message>
    <message>
        <source>add the group &quot;%1&quot; for the list &quot;%2&quot;</source>
        <translation>die Gruppe „%1“ für die Liste „%2“ hinzufügen</translation>
    </message>
    <message>
        <source>rename the list of &quot;%1&quot; on the server</source>
        <translation>die Liste von „%1“ auf dem Server umbenennen</translation>
    </message>
    <message>
        <source>rename the group &quot;%1&quot; to &quot;%2&quot;</source>
        <translation>die Gruppe „%1“ in „%2“ umbenennen</translation>
    </message>
    <message>
        <source>keep the list of &quot;%1&quot; on the server</source>
        <translation>die Liste von „%1“ auf dem Server behalten</translation>
    </message>
    <message>
        <source>delete the group &quot;%1&quot; here</source>
        <translation>die Gruppe „%1“ hier löschen</translation>
    </message>
    <message>
        <source>delete the list of &quot;%1&quot; on the server if empty</source>
        <translation>die Liste von „%1“ auf dem Server löschen, wenn sie leer ist</translation>
    </message>
    <message>
        <source>add &quot;%1&quot; to %2</source>
        <translation>„%1“ zu %2 hinzufügen</translation>
    </message>
    <message>
        <source>change &quot;%1&quot; in %2</source>
        <translation>„%1“ in %2 ändern</translation>
    </message>
    <message>
        <source>delete &quot;%1&quot; here</source>
        <translation>„%1“ hier löschen</translation>
    </message>
    <message>
        <source>move &quot;%1&quot; to %2</source>
        <translation>„%1“ nach %2 verschieben</translation>
    </message>
    <message>
        <source>upload &quot;%1&quot; to %2</source>
        <translation>„%1“ nach %2 hochladen</translation>
    </message>
    <message>
        <source>move &quot;%1&quot; to %2 on the server</source>
        <translation>„%1“ auf dem Server nach %2 verschieben</translation>
    </message>
    <message>
        <source>delete &quot;%1&quot; on the server</source>
        <translation>„%1“ auf dem Server löschen</translation>
    </message>
</context>
<context>
    <name>CSyncPlanner</name>
    <message>
        <source>new here</source>
        <translation>hier neu</translation>
    </message>
    <message>
        <source>new on the server</source>
        <translation>auf dem Server neu</translation>
    </message>
    <message>
        <source>changed here</source>
        <translation>hier geändert</translation>
    </message>
    <message>
        <source>changed on the server</source>
        <translation>auf dem Server geändert</translation>
    </message>
    <message>
        <source>changed on both sides</source>
        <translation>auf beiden Seiten geändert</translation>
    </message>
    <message>
        <source>deleted here</source>
        <translation>hier gelöscht</translation>
    </message>
    <message>
        <source>deleted on the server</source>
        <translation>auf dem Server gelöscht</translation>
    </message>
    <message>
        <source>deleted here, changed on the server: the change is kept</source>
        <translation>hier gelöscht, auf dem Server geändert: die Änderung bleibt</translation>
    </message>
    <message>
        <source>changed here, deleted on the server: the change is kept</source>
        <translation>hier geändert, auf dem Server gelöscht: die Änderung bleibt</translation>
    </message>
    <message>
        <source>moved here</source>
        <translation>hier verschoben</translation>
    </message>
    <message>
        <source>moved on the server</source>
        <translation>auf dem Server verschoben</translation>
    </message>
    <message>
        <source>the same on both sides</source>
        <translation>auf beiden Seiten gleich</translation>
    </message>
    <message>
        <source>an upload whose answer was lost reached the server</source>
        <translation>ein Hochladen, dessen Antwort verloren ging, hat den Server erreicht</translation>
    </message>
    <message>
        <source>an upload whose answer was lost may have reached it</source>
        <translation>ein Hochladen, dessen Antwort verloren ging, hat ihn vielleicht erreicht</translation>
    </message>
    <message>
        <source>only what Vemo does not show changed on the server</source>
        <translation>auf dem Server änderte sich nur, was Vemo nicht zeigt</translation>
    </message>
    <message>
        <source>an earlier sync stopped while adding it</source>
        <translation>eine frühere Synchronisation brach beim Hinzufügen ab</translation>
    </message>
    <message>
        <source>a group with no list</source>
        <translation>eine Gruppe ohne Liste</translation>
    </message>
    <message>
        <source>a list with no group</source>
        <translation>eine Liste ohne Gruppe</translation>
    </message>
    <message>
        <source>the same name</source>
        <translation>derselbe Name</translation>
    </message>
    <message>
        <source>renamed here</source>
        <translation>hier umbenannt</translation>
    </message>
    <message>
        <source>renamed on the server</source>
        <translation>auf dem Server umbenannt</translation>
    </message>
    <message>
        <source>its list&apos;s name, which another group had until now</source>
        <translation>der Name ihrer Liste, den bis eben eine andere Gruppe trug</translation>
    </message>
    <message>
        <source>its list was deleted on the server</source>
        <translation>ihre Liste wurde auf dem Server gelöscht</translation>
    </message>
    <message>
        <source>its list was deleted on the server, but the group changed here</source>
        <translation>ihre Liste wurde auf dem Server gelöscht, aber die Gruppe hat sich hier geändert</translation>
    </message>
    <message>
        <source>its group was deleted here</source>
        <translation>ihre Gruppe wurde hier gelöscht</translation>
    </message>
    <message>
        <source>its group was deleted here, but the list holds what others added or changed</source>
        <translation>ihre Gruppe wurde hier gelöscht, aber die Liste enthält, was andere hinzugefügt oder geändert haben</translation>
    </message>
    <message>
        <source>its changes are all read</source>
        <translation>ihre Änderungen sind alle gelesen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was renamed on the server too, to &quot;%2&quot;; it keeps its name here.</source>
        <extracomment>%1 is the group&apos;s name here, %2 the name the server&apos;s task list was given.</extracomment>
        <translation>„%1“ wurde auch auf dem Server umbenannt, in „%2“; hier behält sie ihren Namen.</translation>
    </message>
</context>
<context>
    <name>CTrayMenu</name>
    <message>
        <source>Remove sticky for &apos;%1&apos;</source>
        <extracomment>%1 is the item&apos;s title.</extracomment>
        <translation>Notiz für „%1“ entfernen</translation>
    </message>
    <message>
        <source>Set sticky for &apos;%1&apos;</source>
        <translation>Notiz für „%1“ anzeigen</translation>
    </message>
    <message>
        <source>Show/Hide Vemo List</source>
        <translation>Vemo-Liste anzeigen/ausblenden</translation>
    </message>
    <message>
        <source>Make Item And Sticky</source>
        <translation>Aufgabe mit Notiz erstellen</translation>
    </message>
    <message>
        <source>Sync Now</source>
        <translation>Jetzt synchronisieren</translation>
    </message>
    <message>
        <source>Exit Vemo</source>
        <translation>Vemo beenden</translation>
    </message>
    <message>
        <source>QuickList</source>
        <translation>Schnellliste</translation>
    </message>
</context>
<context>
    <name>CVemoAccount</name>
    <message>
        <source>[No Account]</source>
        <translation>[Kein Konto]</translation>
    </message>
    <message>
        <source>The last account used could not be opened.</source>
        <translation>Das zuletzt verwendete Konto konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>You already have an account by that name.  Would you like
to open that account?</source>
        <translation>Es gibt bereits ein Konto mit diesem Namen. Möchten Sie
dieses Konto öffnen?</translation>
    </message>
    <message>
        <source>The account could not be opened.</source>
        <translation>Das Konto konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>This account is being used by another program, such as vemo-cli.  Try opening it
again when that program has finished.</source>
        <translation>Dieses Konto wird gerade von einem anderen Programm verwendet, etwa von vemo-cli. Öffnen Sie es
erneut, wenn dieses Programm fertig ist.</translation>
    </message>
    <message>
        <source>The account could not be saved.  Continue to close this account?</source>
        <translation>Das Konto konnte nicht gespeichert werden. Dieses Konto trotzdem schließen?</translation>
    </message>
    <message>
        <source>The account could not be saved.  Your changes are kept, and Vemo will try again at the next save.  Check that the disk has room and that the account&apos;s folder can be written.</source>
        <translation>Das Konto konnte nicht gespeichert werden. Ihre Änderungen bleiben erhalten, und Vemo versucht es beim nächsten Speichern erneut. Prüfen Sie, ob auf dem Datenträger Platz ist und ob in den Ordner des Kontos geschrieben werden darf.</translation>
    </message>
    <message>
        <source>These groups could not be saved:

%1

Your changes are kept, and Vemo will try again at the next save.  Check that the disk has room and that the account&apos;s folder can be written.</source>
        <extracomment>%1 lists the groups&apos; names, one a line.</extracomment>
        <translation>Diese Gruppen konnten nicht gespeichert werden:

%1

Ihre Änderungen bleiben erhalten, und Vemo versucht es beim nächsten Speichern erneut. Prüfen Sie, ob auf dem Datenträger Platz ist und ob in den Ordner des Kontos geschrieben werden darf.</translation>
    </message>
    <message>
        <source>When Vemo was last closed, these groups could not be saved:

%1

They were kept in this folder, which opens as an account: drop it on Vemo&apos;s window, or choose it with Open when it is among your accounts.

%2

From there, move the items you want to keep into your account.</source>
        <extracomment>%1 lists the groups&apos; names, one a line; %2 is the folder they were kept in.</extracomment>
        <translation>Als Vemo zuletzt beendet wurde, konnten diese Gruppen nicht gespeichert werden:

%1

Sie wurden in diesem Ordner aufbewahrt, der sich als Konto öffnen lässt: Ziehen Sie ihn auf das Fenster von Vemo, oder wählen Sie ihn mit „Öffnen“, wenn er unter Ihren Konten steht.

%2

Verschieben Sie von dort die Aufgaben, die Sie behalten möchten, in Ihr Konto.</translation>
    </message>
    <message>
        <source>Some groups of this account could not be read, so they are not shown:

%1

Their files have been left as they were.  Their names cannot be given to new groups while the files are in the account&apos;s folder.</source>
        <extracomment>%1 lists the groups&apos; names, one a line.</extracomment>
        <translation>Einige Gruppen dieses Kontos konnten nicht gelesen werden und werden daher nicht angezeigt:

%1

Ihre Dateien wurden unverändert gelassen. Solange die Dateien im Ordner des Kontos liegen, können neue Gruppen nicht so heißen.</translation>
    </message>
    <message>
        <source>Add Group</source>
        <translation>Gruppe hinzufügen</translation>
    </message>
    <message>
        <source>Rename Group</source>
        <translation>Gruppe umbenennen</translation>
    </message>
    <message>
        <source>Delete Group</source>
        <translation>Gruppe löschen</translation>
    </message>
    <message>
        <source>Delete All Items</source>
        <translation>Alle Aufgaben löschen</translation>
    </message>
    <message>
        <source>Change Item</source>
        <translation>Aufgabe ändern</translation>
    </message>
    <message>
        <source>Rename Item</source>
        <translation>Aufgabe umbenennen</translation>
    </message>
    <message>
        <source>Sticky Text</source>
        <extracomment>The undo step of an edit made in a sticky note.</extracomment>
        <translation>Notiztext</translation>
    </message>
    <message>
        <source>Task Completed</source>
        <translation>Aufgabe erledigt</translation>
    </message>
    <message>
        <source>Task Not Completed</source>
        <translation>Aufgabe nicht erledigt</translation>
    </message>
    <message>
        <source>Add to Quick List</source>
        <translation>Zur Schnellliste hinzufügen</translation>
    </message>
    <message>
        <source>Remove From Quick List</source>
        <translation>Aus der Schnellliste entfernen</translation>
    </message>
    <message>
        <source>Sticky Colors And Font</source>
        <translation>Notizfarben und Schrift</translation>
    </message>
    <message>
        <source>Add Item</source>
        <translation>Aufgabe hinzufügen</translation>
    </message>
    <message>
        <source>Move Item</source>
        <translation>Aufgabe verschieben</translation>
    </message>
    <message>
        <source>Delete Item</source>
        <translation>Aufgabe löschen</translation>
    </message>
</context>
<context>
    <name>CVemoApp</name>
    <message>
        <source>The account could not be opened.</source>
        <translation>Das Konto konnte nicht geöffnet werden.</translation>
    </message>
</context>
<context>
    <name>CVemoItem</name>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Unknown</source>
        <extracomment>A priority the program does not know, from a newer or damaged file.</extracomment>
        <translation>Unbekannt</translation>
    </message>
</context>
<context>
    <name>GroupName</name>
    <message>
        <source>You must enter a group name.</source>
        <translation>Sie müssen einen Gruppennamen eingeben.</translation>
    </message>
    <message>
        <source>You must enter an account name.</source>
        <translation>Sie müssen einen Kontonamen eingeben.</translation>
    </message>
    <message>
        <source>You must use a group name without any of the characters \ / : * ? &quot; &lt; &gt; |.</source>
        <translation>Der Gruppenname darf keines der Zeichen \ / : * ? &quot; &lt; &gt; | enthalten.</translation>
    </message>
    <message>
        <source>You must use an account name without any of the characters \ / : * ? &quot; &lt; &gt; |.</source>
        <translation>Der Kontoname darf keines der Zeichen \ / : * ? &quot; &lt; &gt; | enthalten.</translation>
    </message>
    <message>
        <source>You must use a group name without invisible characters or characters that turn text around; this one has U+%1.</source>
        <extracomment>%1 is the character&apos;s code, such as 200E.</extracomment>
        <translation>Der Gruppenname darf keine unsichtbaren Zeichen und keine Zeichen enthalten, die die Schreibrichtung umkehren; dieser enthält U+%1.</translation>
    </message>
    <message>
        <source>You must use an account name without invisible characters or characters that turn text around; this one has U+%1.</source>
        <translation>Der Kontoname darf keine unsichtbaren Zeichen und keine Zeichen enthalten, die die Schreibrichtung umkehren; dieser enthält U+%1.</translation>
    </message>
    <message>
        <source>You must use a group name that doesn&apos;t end with a period or a space.</source>
        <translation>Der Gruppenname darf nicht mit einem Punkt oder einem Leerzeichen enden.</translation>
    </message>
    <message>
        <source>You must use an account name that doesn&apos;t end with a period or a space.</source>
        <translation>Der Kontoname darf nicht mit einem Punkt oder einem Leerzeichen enden.</translation>
    </message>
    <message>
        <source>You must use another group name: &quot;%1&quot; is the name of a device on Windows.</source>
        <translation>Sie müssen einen anderen Gruppennamen wählen: „%1“ ist unter Windows der Name eines Geräts.</translation>
    </message>
    <message>
        <source>You must use another account name: &quot;%1&quot; is the name of a device on Windows.</source>
        <translation>Sie müssen einen anderen Kontonamen wählen: „%1“ ist unter Windows der Name eines Geräts.</translation>
    </message>
    <message>
        <source>You must use a shorter group name: this one is too long to be a file name.</source>
        <translation>Sie müssen einen kürzeren Gruppennamen wählen: Dieser ist als Dateiname zu lang.</translation>
    </message>
    <message>
        <source>You must use a shorter account name: this one is too long to be a file name.</source>
        <translation>Sie müssen einen kürzeren Kontonamen wählen: Dieser ist als Dateiname zu lang.</translation>
    </message>
</context>
<context>
    <name>HelpPages</name>
    <message>
        <source>Vemo was not able to open the help file.

 Tip : Make sure that you have a web browser installed on your system (e.g. Firefox or Chromium).</source>
        <translation>Vemo konnte die Hilfedatei nicht öffnen.

 Tipp: Stellen Sie sicher, dass auf Ihrem System ein Webbrowser installiert ist (z. B. Firefox oder Chromium).</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>This desktop session does not let programs place their windows, so your sticky notes can&apos;t keep their places on the screen or stay on top of other windows.  To keep them where you put them, use an X11 session, or install XWayland.</source>
        <translation>Diese Desktop-Sitzung lässt Programme ihre Fenster nicht selbst platzieren. Ihre Notizen können daher ihren Platz auf dem Bildschirm nicht behalten und nicht vor anderen Fenstern bleiben. Damit sie bleiben, wo Sie sie hinlegen, verwenden Sie eine X11-Sitzung, oder installieren Sie XWayland.</translation>
    </message>
    <message>
        <source>Usage: vemo [ACCOUNT]
Vemo keeps your task lists: accounts of groups of items, with
reminders, sticky notes and a quick list.

  ACCOUNT        an account folder, or the NAME.acf file in it, to open
                 instead of the account used last
  -h, --help     show this help and exit
  -v, --version  show the version and exit
</source>
        <translation>Aufruf: vemo [KONTO]
Vemo verwaltet Ihre Aufgabenlisten: Konten aus Gruppen von Aufgaben, mit
Erinnerungen, Notizen und einer Schnellliste.

  KONTO          ein Kontoordner oder die Datei NAME.acf darin, der statt
                 des zuletzt verwendeten Kontos geöffnet wird
  -h, --help     diese Hilfe anzeigen und beenden
  -v, --version  die Version anzeigen und beenden
</translation>
    </message>
    <message>
        <source>vemo: unknown option &apos;%1&apos;
</source>
        <extracomment>%1 is the option as it was typed.</extracomment>
        <translation>vemo: unbekannte Option „%1“
</translation>
    </message>
    <message>
        <source>vemo: unexpected argument &apos;%1&apos;: only one account can be named
</source>
        <translation>vemo: unerwartetes Argument „%1“: Es kann nur ein Konto angegeben werden
</translation>
    </message>
</context>
<context>
    <name>vemo-cli</name>
    <message>
        <source>1 to-do not directly inside a VCALENDAR was skipped</source>
        <translation>1 Aufgabe, die nicht direkt in einem VCALENDAR steht, wurde übersprungen</translation>
    </message>
    <message numerus="yes">
        <source>%n to-dos not directly inside a VCALENDAR were skipped</source>
        <translation>
            <numerusform>%n Aufgabe, die nicht direkt in einem VCALENDAR steht, wurde übersprungen</numerusform>
            <numerusform>%n Aufgaben, die nicht direkt in einem VCALENDAR stehen, wurden übersprungen</numerusform>
        </translation>
    </message>
    <message>
        <source>no VCALENDAR</source>
        <translation>kein VCALENDAR</translation>
    </message>
    <message>
        <source>&quot;sticky_rect&quot; needs four numbers</source>
        <translation>„sticky_rect“ braucht vier Zahlen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be a group name</source>
        <translation>„%1“ kann kein Gruppenname sein</translation>
    </message>
    <message>
        <source>an item is not an object</source>
        <translation>eine Aufgabe ist kein Objekt</translation>
    </message>
    <message>
        <source>group &quot;%1&quot;: key %2 is 0 or used twice</source>
        <translation>Gruppe „%1“: Schlüssel %2 ist 0 oder doppelt vergeben</translation>
    </message>
    <message>
        <source>not a JSON object: %1</source>
        <translation>kein JSON-Objekt: %1</translation>
    </message>
    <message>
        <source>not a version %1 Vemo account export</source>
        <translation>kein Export eines Vemo-Kontos der Version %1</translation>
    </message>
    <message>
        <source>a group is not an object</source>
        <translation>eine Gruppe ist kein Objekt</translation>
    </message>
    <message>
        <source>group &quot;%1&quot; appears twice</source>
        <translation>Gruppe „%1“ kommt doppelt vor</translation>
    </message>
    <message>
        <source>%1: not a readable Vemo account</source>
        <translation>%1: kein lesbares Vemo-Konto</translation>
    </message>
    <message>
        <source>%1: group file cannot be read</source>
        <translation>%1: Gruppendatei kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>%1: cannot be the name of an account</source>
        <translation>%1: kann nicht der Name eines Kontos sein</translation>
    </message>
    <message>
        <source>%1: already exists</source>
        <translation>%1: existiert bereits</translation>
    </message>
    <message>
        <source>%1: the folder cannot be created</source>
        <translation>%1: der Ordner kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>%1: the account cannot be written</source>
        <translation>%1: das Konto kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is missing or not of the right type</source>
        <translation>„%1“ fehlt oder hat nicht den richtigen Typ</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is out of range</source>
        <translation>„%1“ liegt außerhalb des gültigen Bereichs</translation>
    </message>
    <message>
        <source>  (Do By %1, %2)</source>
        <translation>  (fällig am %1, %2)</translation>
    </message>
    <message>
        <source>standard output cannot be written</source>
        <translation>in die Standardausgabe kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>1 event or journal was skipped</source>
        <translation>1 Termin oder Journaleintrag wurde übersprungen</translation>
    </message>
    <message numerus="yes">
        <source>%n events and journals were skipped</source>
        <translation>
            <numerusform>%n Termin oder Journaleintrag wurde übersprungen</numerusform>
            <numerusform>%n Termine und Journaleinträge wurden übersprungen</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: is open in Vemo or in use by vemo-cli; try again once it is closed</source>
        <translation>%1: ist in Vemo geöffnet oder wird von vemo-cli verwendet; versuchen Sie es erneut, wenn es geschlossen ist</translation>
    </message>
    <message>
        <source>%1: cannot be read</source>
        <translation>%1: kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>a temporary file cannot be written</source>
        <translation>eine temporäre Datei kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>usage: vemo-cli list FOLDER
       vemo-cli export [--format json|ical] FOLDER
       vemo-cli import [--format json|ical] FILE FOLDER   (FILE may be - for standard input)
       vemo-cli sync FOLDER [--url URL --user NAME] [--force] [--insecure] [--dry-run]
       vemo-cli -h | --help | --version
FOLDER is an account folder, the one holding NAME.acf.  JSON, the default, keeps every
field; iCalendar holds what a calendar program can show.  sync takes the password from
VEMO_SYNC_PASSWORD or asks for it, and remembers the server for the next time.
</source>
        <extracomment>The commands, options, FOLDER, FILE and VEMO_SYNC_PASSWORD stay as they are: they are typed.</extracomment>
        <translation>Aufruf: vemo-cli list FOLDER
        vemo-cli export [--format json|ical] FOLDER
        vemo-cli import [--format json|ical] FILE FOLDER   (FILE darf - für die Standardeingabe sein)
        vemo-cli sync FOLDER [--url URL --user NAME] [--force] [--insecure] [--dry-run]
        vemo-cli -h | --help | --version
FOLDER ist ein Kontoordner, der Ordner mit NAME.acf.  JSON, die Vorgabe, behält jedes
Feld; iCalendar enthält, was ein Kalenderprogramm zeigen kann.  sync nimmt das Passwort aus
VEMO_SYNC_PASSWORD oder fragt danach und merkt sich den Server für das nächste Mal.
</translation>
    </message>
</context>
</TS>
