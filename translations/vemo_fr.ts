<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>Vemo keeps your task lists, reminders and sticky notes.</source>
        <translation>Vemo garde vos listes de tâches, vos rappels et vos notes.</translation>
    </message>
    <message>
        <source>Written in C++ on the Qt toolkit.</source>
        <translation>Écrit en C++ avec la bibliothèque Qt.</translation>
    </message>
    <message>
        <source>Thank you for choosing Vemo.</source>
        <translation>Merci d’avoir choisi Vemo.</translation>
    </message>
    <message>
        <source>About Vemo</source>
        <translation>À propos de Vemo</translation>
    </message>
    <message>
        <source>Undetermined</source>
        <translation>Indéterminée</translation>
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
        <translation>Voulez-vous vraiment supprimer définitivement ce groupe&#xa0;?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this item permanently?</source>
        <translation>Voulez-vous vraiment supprimer définitivement cette tâche&#xa0;?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all items in this group?</source>
        <translation>Voulez-vous vraiment supprimer toutes les tâches de ce groupe&#xa0;?</translation>
    </message>
    <message>
        <source>You must use a group name that hasn&apos;t already been used in this account.</source>
        <translation>Vous devez choisir un nom de groupe qui n’est pas déjà utilisé dans ce compte.</translation>
    </message>
    <message>
        <source>The group could not be renamed.  Check that the disk has room and that the account&apos;s folder can be written.</source>
        <translation>Le groupe n’a pas pu être renommé. Vérifiez qu’il reste de la place sur le disque et que le dossier du compte est accessible en écriture.</translation>
    </message>
    <message>
        <source>You already have the maximum number of items in the quick list.</source>
        <translation>La liste rapide contient déjà le nombre maximal de tâches.</translation>
    </message>
    <message>
        <source>This item isn&apos;t in the quick list.</source>
        <translation>Cette tâche n’est pas dans la liste rapide.</translation>
    </message>
    <message>
        <source>The item could not be sent via E-Mail.  Check your mail settings in Vemo.  If this doesn&apos;t fix the problem, then check your computer&apos;s E-Mail settings.</source>
        <translation>La tâche n’a pas pu être envoyée par courriel. Vérifiez vos paramètres de courriel dans Vemo. Si le problème persiste, vérifiez les paramètres de messagerie de votre ordinateur.</translation>
    </message>
    <message>
        <source>Vemo - Add Item</source>
        <translation>Vemo - Ajouter une tâche</translation>
    </message>
    <message>
        <source>Vemo - Properties</source>
        <translation>Vemo - Propriétés</translation>
    </message>
    <message>
        <source>Make Item And Sticky</source>
        <translation>la création d’une tâche et de sa note</translation>
    </message>
</context>
<context>
    <name>CAccountFolders</name>
    <message>
        <source>This account is currently open.  First close the account,
then try deleting it.</source>
        <translation>Ce compte est actuellement ouvert. Fermez d’abord le compte,
puis essayez de le supprimer.</translation>
    </message>
    <message>
        <source>This account does not exist.</source>
        <translation>Ce compte n’existe pas.</translation>
    </message>
    <message>
        <source>The account could not be deleted due to OS error.</source>
        <translation>Le compte n’a pas pu être supprimé à cause d’une erreur du système.</translation>
    </message>
    <message>
        <source>This account is currently open.  First close the account,
then try renaming it.</source>
        <translation>Ce compte est actuellement ouvert. Fermez d’abord le compte,
puis essayez de le renommer.</translation>
    </message>
    <message>
        <source>Failed to rename the account.</source>
        <translation>Impossible de renommer le compte.</translation>
    </message>
</context>
<context>
    <name>CAccountSyncer</name>
    <message>
        <source>Vemo could not sync this account with its server.  %1

Vemo keeps your changes and tries again; check the server and your connection, or press F5 to sync now.</source>
        <extracomment>%1 is the reason, one or more whole sentences.</extracomment>
        <translation>Vemo n’a pas pu synchroniser ce compte avec son serveur. %1

Vemo conserve vos modifications et réessaiera&#xa0;; vérifiez le serveur et votre connexion, ou appuyez sur F5 pour synchroniser maintenant.</translation>
    </message>
    <message>
        <source>Some items were changed both here and on another machine.  Vemo kept the changes made here and added the other machine&apos;s versions beside them:

%1</source>
        <extracomment>%1 lists the titles of the other machine&apos;s versions, one a line.</extracomment>
        <translation>Certaines tâches ont été modifiées à la fois ici et sur une autre machine. Vemo a gardé les modifications faites ici et a ajouté à côté les versions de l’autre machine&#xa0;:

%1</translation>
    </message>
    <message numerus="yes">
        <source>This sync would delete %Ln items, more than half of what one side holds.  Nothing has been deleted yet.

Do you want to delete them?</source>
        <translation>
            <numerusform>Cette synchronisation supprimerait %Ln tâche, plus de la moitié de ce que contient l’un des deux côtés. Rien n’a encore été supprimé.

Voulez-vous la supprimer&#xa0;?</numerusform>
            <numerusform>Cette synchronisation supprimerait %Ln tâches, plus de la moitié de ce que contient l’un des deux côtés. Rien n’a encore été supprimé.

Voulez-vous les supprimer&#xa0;?</numerusform>
        </translation>
    </message>
    <message>
        <source>The account&apos;s sync state %1 cannot be read or written.</source>
        <extracomment>%1 is the file&apos;s path.</extracomment>
        <translation>L’état de synchronisation du compte, %1, ne peut être ni lu ni écrit.</translation>
    </message>
    <message>
        <source>No password is stored for the server: enter it on the Sync page of Preferences.</source>
        <translation>Aucun mot de passe n’est enregistré pour le serveur&#xa0;: saisissez-le dans l’onglet Synchronisation des préférences.</translation>
    </message>
    <message>
        <source>No password was entered for the server.</source>
        <translation>Aucun mot de passe n’a été saisi pour le serveur.</translation>
    </message>
    <message>
        <source>Syncing %1...</source>
        <extracomment>%1 is a group&apos;s name.</extracomment>
        <translation>Synchronisation de %1...</translation>
    </message>
    <message>
        <source>Syncing %1: %2 of %3</source>
        <extracomment>%1 is a group&apos;s name, %2 the items done so far, %3 all its items.</extracomment>
        <translation>Synchronisation de %1&#xa0;: %2 sur %3</translation>
    </message>
    <message>
        <source>Synced at %1</source>
        <extracomment>%1 is the time of day.</extracomment>
        <translation>Dernière synchronisation&#xa0;: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n items could not be synced and will be tried again</source>
        <translation>
            <numerusform>%n tâche n’a pas pu être synchronisée et sera réessayée</numerusform>
            <numerusform>%n tâches n’ont pas pu être synchronisées et seront réessayées</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CAccountsDlg</name>
    <message>
        <source>Vemo - Open Account</source>
        <translation>Vemo - Ouvrir un compte</translation>
    </message>
    <message>
        <source>&amp;Select an account:</source>
        <translation>&amp;Choisissez un compte&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Renommer</translation>
    </message>
    <message>
        <source>There are no Vemo accounts!</source>
        <translation>Il n’existe aucun compte Vemo&#xa0;!</translation>
    </message>
    <message>
        <source>Vemo - Manage Accounts</source>
        <translation>Vemo - Gérer les comptes</translation>
    </message>
    <message>
        <source>D&amp;one</source>
        <translation>&amp;Terminé</translation>
    </message>
    <message>
        <source>You must select an account to open.</source>
        <translation>Vous devez choisir un compte à ouvrir.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the &apos;%1&apos; account?</source>
        <translation>Voulez-vous vraiment supprimer le compte «&#xa0;%1&#xa0;»&#xa0;?</translation>
    </message>
    <message>
        <source>Accounts</source>
        <translation>Comptes</translation>
    </message>
</context>
<context>
    <name>CCalDavClient</name>
    <message>
        <source>The server did not accept the user name and password.</source>
        <translation>Le serveur n’a pas accepté le nom d’utilisateur et le mot de passe.</translation>
    </message>
    <message>
        <source>The server refused access to the task lists.</source>
        <translation>Le serveur a refusé l’accès aux listes de tâches.</translation>
    </message>
    <message>
        <source>There is no CalDAV server at that address.</source>
        <translation>Il n’y a pas de serveur CalDAV à cette adresse.</translation>
    </message>
    <message>
        <source>The server could not be reached.</source>
        <translation>Le serveur est injoignable.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate is not trusted.</source>
        <translation>Le certificat du serveur n’est pas digne de confiance.</translation>
    </message>
    <message>
        <source>The server did not answer in time.</source>
        <translation>Le serveur n’a pas répondu à temps.</translation>
    </message>
    <message>
        <source>The server&apos;s answer was larger than any task list&apos;s.</source>
        <translation>La réponse du serveur était plus grande que celle de n’importe quelle liste de tâches.</translation>
    </message>
    <message>
        <source>The server&apos;s answer could not be read.</source>
        <translation>La réponse du serveur n’a pas pu être lue.</translation>
    </message>
    <message>
        <source>The server sent the sync to an address it may not follow.</source>
        <translation>Le serveur a redirigé la synchronisation vers une adresse que Vemo ne doit pas suivre.</translation>
    </message>
    <message>
        <source>A task kept changing on the server while it was synced.</source>
        <translation>Une tâche n’a pas cessé de changer sur le serveur pendant sa synchronisation.</translation>
    </message>
    <message>
        <source>The server failed with status %1.</source>
        <extracomment>%1 is the HTTP status, such as 500.</extracomment>
        <translation>Le serveur a échoué avec le statut %1.</translation>
    </message>
</context>
<context>
    <name>CCommandActions</name>
    <message>
        <source>Add a group to the account
Add Group</source>
        <extracomment>The status bar&apos;s prompt, then after the line break the tool bar&apos;s tip.</extracomment>
        <translation>Ajouter un groupe au compte
Ajouter un groupe</translation>
    </message>
    <message>
        <source>Remove this group from the account</source>
        <translation>Supprimer ce groupe du compte</translation>
    </message>
    <message>
        <source>Add an item to the group
Add Item</source>
        <extracomment>The status bar&apos;s prompt, then after the line break the tool bar&apos;s tip.</extracomment>
        <translation>Ajouter une tâche au groupe
Ajouter une tâche</translation>
    </message>
    <message>
        <source>Remove this item from the group</source>
        <translation>Supprimer cette tâche du groupe</translation>
    </message>
    <message>
        <source>Add this item to the QuickList
Add to QuickList</source>
        <extracomment>The status bar&apos;s prompt, then after the line break the tool bar&apos;s tip.</extracomment>
        <translation>Ajouter cette tâche à la liste rapide
Ajouter à la liste rapide</translation>
    </message>
    <message>
        <source>Remove this item from the QuickList</source>
        <translation>Retirer cette tâche de la liste rapide</translation>
    </message>
    <message>
        <source>Hide the main window.
Hide This Window</source>
        <extracomment>The status bar&apos;s prompt, then after the line break the tool bar&apos;s tip.</extracomment>
        <translation>Masquer la fenêtre principale.
Masquer cette fenêtre</translation>
    </message>
    <message>
        <source>Create a new item and &apos;sticky&apos; in the currently selected group
Create Item and Sticky</source>
        <extracomment>The status bar&apos;s prompt, then after the line break the tool bar&apos;s tip.</extracomment>
        <translation>Créer une nouvelle tâche et sa note dans le groupe sélectionné
Créer une tâche et sa note</translation>
    </message>
    <message>
        <source>Edit this item&apos;s properties</source>
        <translation>Modifier les propriétés de cette tâche</translation>
    </message>
    <message>
        <source>Tailor the application to suit you</source>
        <translation>Adapter l’application à vos besoins</translation>
    </message>
    <message>
        <source>Remove a sticky</source>
        <translation>Retirer une note</translation>
    </message>
    <message>
        <source>This will create stickies for all the items in the currently selected group.</source>
        <translation>Crée une note pour chaque tâche du groupe sélectionné.</translation>
    </message>
    <message>
        <source>This will remove all stickies from the currently selected group.</source>
        <translation>Retire toutes les notes du groupe sélectionné.</translation>
    </message>
    <message>
        <source>Organize all available accounts. </source>
        <translation>Organiser tous les comptes disponibles. </translation>
    </message>
    <message>
        <source>Send this item as an email message.</source>
        <translation>Envoyer cette tâche par courriel.</translation>
    </message>
    <message>
        <source>Toggle whether or not stickies always appear on top of other windows..
Stickies Always On Top</source>
        <extracomment>The status bar&apos;s prompt, then after the line break the tool bar&apos;s tip.</extracomment>
        <translation>Afficher ou non les notes au-dessus des autres fenêtres.
Notes toujours au premier plan</translation>
    </message>
    <message>
        <source>Print vemo items</source>
        <translation>Imprimer les tâches Vemo</translation>
    </message>
    <message>
        <source>Undo the last change to the account</source>
        <translation>Annuler la dernière modification du compte</translation>
    </message>
    <message>
        <source>Make the change that was undone again</source>
        <translation>Refaire la modification annulée</translation>
    </message>
    <message>
        <source>Sync this account with its server now</source>
        <translation>Synchroniser maintenant ce compte avec son serveur</translation>
    </message>
    <message>
        <source>Show only the items whose title or message holds a text</source>
        <translation>N’afficher que les tâches dont le titre ou le message contient un texte</translation>
    </message>
    <message>
        <source>Create a new account
New</source>
        <extracomment>The status bar&apos;s prompt, then after the line break the tool bar&apos;s tip.</extracomment>
        <translation>Créer un nouveau compte
Nouveau</translation>
    </message>
    <message>
        <source>Open an existing account</source>
        <translation>Ouvrir un compte existant</translation>
    </message>
    <message>
        <source>Close the active document</source>
        <translation>Fermer le compte actif</translation>
    </message>
    <message>
        <source>Save this account</source>
        <translation>Enregistrer ce compte</translation>
    </message>
    <message>
        <source>Display program information</source>
        <translation>Afficher les informations sur le programme</translation>
    </message>
    <message>
        <source>Quit Vemo</source>
        <translation>Quitter Vemo</translation>
    </message>
    <message>
        <source>List Help topics</source>
        <translation>Afficher les rubriques d’aide</translation>
    </message>
    <message>
        <source>Select this Vemo item. </source>
        <translation>Sélectionner cette tâche Vemo. </translation>
    </message>
    <message>
        <source>&amp;Undo	Ctrl+Z</source>
        <translation>&amp;Annuler	Ctrl+Z</translation>
    </message>
    <message>
        <source>&amp;Redo	Ctrl+Y</source>
        <translation>&amp;Rétablir	Ctrl+Y</translation>
    </message>
    <message>
        <source>&amp;Undo %1	Ctrl+Z</source>
        <extracomment>%1 is the step&apos;s name, such as &quot;Delete Item&quot;.</extracomment>
        <translation>&amp;Annuler %1	Ctrl+Z</translation>
    </message>
    <message>
        <source>&amp;Redo %1	Ctrl+Y</source>
        <translation>&amp;Rétablir %1	Ctrl+Y</translation>
    </message>
    <message>
        <source>&amp;Add Group...	Ctrl+G</source>
        <translation>&amp;Ajouter un groupe...	Ctrl+G</translation>
    </message>
    <message>
        <source>&amp;Remove Group	Ctrl+R</source>
        <translation>&amp;Supprimer le groupe	Ctrl+R</translation>
    </message>
    <message>
        <source>&amp;Show Group Stickies</source>
        <translation>Afficher les &amp;notes du groupe</translation>
    </message>
    <message>
        <source>&amp;Hide Group Stickies</source>
        <translation>&amp;Masquer les notes du groupe</translation>
    </message>
    <message>
        <source>&amp;Delete All Items In Group</source>
        <translation>Supprimer &amp;toutes les tâches du groupe</translation>
    </message>
    <message>
        <source>&amp;Account</source>
        <translation>&amp;Compte</translation>
    </message>
    <message>
        <source>&amp;New...	Ctrl+N</source>
        <translation>&amp;Nouveau...	Ctrl+N</translation>
    </message>
    <message>
        <source>&amp;Open...	Ctrl+O</source>
        <translation>&amp;Ouvrir...	Ctrl+O</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>&amp;Save	Ctrl+S</source>
        <translation>&amp;Enregistrer	Ctrl+S</translation>
    </message>
    <message>
        <source>&amp;Print	Ctrl+P</source>
        <translation>&amp;Imprimer	Ctrl+P</translation>
    </message>
    <message>
        <source>S&amp;ync Now	F5</source>
        <translation>&amp;Synchroniser maintenant	F5</translation>
    </message>
    <message>
        <source>&amp;Manage Accounts...</source>
        <translation>&amp;Gérer les comptes...</translation>
    </message>
    <message>
        <source>P&amp;references...</source>
        <translation>&amp;Préférences...</translation>
    </message>
    <message>
        <source>&amp;Hide Window	Ctrl+H</source>
        <translation>&amp;Masquer la fenêtre	Ctrl+H</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Édition</translation>
    </message>
    <message>
        <source>&amp;Find...	Ctrl+F</source>
        <translation>Re&amp;chercher...	Ctrl+F</translation>
    </message>
    <message>
        <source>&amp;Group</source>
        <translation>&amp;Groupe</translation>
    </message>
    <message>
        <source>&amp;Item</source>
        <translation>&amp;Tâche</translation>
    </message>
    <message>
        <source>Add &amp;Item...	Ctrl+I</source>
        <translation>&amp;Ajouter une tâche...	Ctrl+I</translation>
    </message>
    <message>
        <source>R&amp;emove Item	Del</source>
        <translation>&amp;Supprimer la tâche	Suppr</translation>
    </message>
    <message>
        <source>M&amp;ake Item And Sticky	Ins</source>
        <translation>&amp;Créer une tâche et sa note	Inser</translation>
    </message>
    <message>
        <source>&amp;Show Sticky</source>
        <translation>A&amp;fficher la note</translation>
    </message>
    <message>
        <source>&amp;Hide Sticky	</source>
        <translation>&amp;Masquer la note	</translation>
    </message>
    <message>
        <source>Add to &amp;Quick List	Ctrl+Q</source>
        <translation>Ajouter à la liste &amp;rapide	Ctrl+Q</translation>
    </message>
    <message>
        <source>Re&amp;move From Quick List	Ctrl+Shift+Q</source>
        <translation>Retirer de la &amp;liste rapide	Ctrl+Maj+Q</translation>
    </message>
    <message>
        <source>Se&amp;nd Item	Alt+S</source>
        <translation>&amp;Envoyer la tâche	Alt+S</translation>
    </message>
    <message>
        <source>P&amp;roperties...	Alt+Enter</source>
        <translation>&amp;Propriétés...	Alt+Entrée</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;Help Topics</source>
        <translation>&amp;Rubriques d’aide</translation>
    </message>
    <message>
        <source>&amp;About Vemo...</source>
        <translation>À &amp;propos de Vemo...</translation>
    </message>
    <message>
        <source>Add to &amp;Quick List</source>
        <translation>Ajouter à la liste &amp;rapide</translation>
    </message>
    <message>
        <source>Re&amp;move From Quick List</source>
        <translation>Retirer de la &amp;liste rapide</translation>
    </message>
    <message>
        <source>&amp;Hide Sticky</source>
        <translation>&amp;Masquer la note</translation>
    </message>
    <message>
        <source>&amp;Delete Item</source>
        <translation>&amp;Supprimer la tâche</translation>
    </message>
    <message>
        <source>Se&amp;nd Item</source>
        <translation>&amp;Envoyer la tâche</translation>
    </message>
    <message>
        <source>P&amp;roperties...</source>
        <translation>&amp;Propriétés...</translation>
    </message>
    <message>
        <source>&amp;New Account...	Ctrl+N</source>
        <translation>&amp;Nouveau compte...	Ctrl+N</translation>
    </message>
    <message>
        <source>&amp;Open Account...	Ctrl+O</source>
        <translation>&amp;Ouvrir un compte...	Ctrl+O</translation>
    </message>
    <message>
        <source>&amp;Save Account	Ctrl+S</source>
        <translation>&amp;Enregistrer le compte	Ctrl+S</translation>
    </message>
    <message>
        <source>Task Completed</source>
        <translation>Tâche terminée</translation>
    </message>
    <message>
        <source>Stickies Always On &amp;Top</source>
        <translation>Notes &amp;toujours au premier plan</translation>
    </message>
    <message>
        <source>&amp;Show/Hide Main Window</source>
        <translation>&amp;Afficher/masquer la fenêtre principale</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Tâche</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Groupe</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Compte</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
</context>
<context>
    <name>CDesktopAnnouncer</name>
    <message>
        <source>Missed Reminders</source>
        <translation>Rappels manqués</translation>
    </message>
</context>
<context>
    <name>CFilterBar</name>
    <message>
        <source>Hide &amp;completed items</source>
        <translation>&amp;Masquer les tâches terminées</translation>
    </message>
    <message>
        <source>Find in titles and messages</source>
        <translation>Rechercher dans les titres et les messages</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
</context>
<context>
    <name>CGeneralPage</name>
    <message>
        <source>Vemo could not change whether it starts when you log in.  Make sure that your settings folder can be written to.</source>
        <translation>Vemo n’a pas pu modifier son lancement à l’ouverture de session. Vérifiez que votre dossier de paramètres est accessible en écriture.</translation>
    </message>
    <message>
        <source>Select the button labeled &apos;Sticky Colors and Font...&apos; to set the default colors and font for all new stickies created in Vemo.</source>
        <translation>Choisissez le bouton «&#xa0;Couleurs et police des notes...&#xa0;» pour définir les couleurs et la police par défaut de toutes les nouvelles notes créées dans Vemo.</translation>
    </message>
    <message>
        <source>&amp;Hover over sticky to set focus.</source>
        <translation>Activer une note au &amp;survol de la souris.</translation>
    </message>
    <message>
        <source>&amp;Stickies stay on top of all windows.</source>
        <translation>Les notes restent au-dessus de &amp;toutes les fenêtres.</translation>
    </message>
    <message>
        <source>&amp;Display border on sticky when it doesn&apos;t have focus.</source>
        <translation>Afficher une &amp;bordure autour d’une note inactive.</translation>
    </message>
    <message>
        <source>&amp;Automatically save the currently open account</source>
        <translation>&amp;Enregistrer automatiquement le compte ouvert</translation>
    </message>
    <message>
        <source>Start Vemo when I &amp;log in</source>
        <translation>Lancer Vemo à l’&amp;ouverture de session</translation>
    </message>
    <message>
        <source>Show Do By and &amp;priority columns</source>
        <translation>Afficher les colonnes Échéance et &amp;Priorité</translation>
    </message>
    <message>
        <source>&amp;Keep completed items at the bottom</source>
        <translation>&amp;Garder les tâches terminées en bas de la liste</translation>
    </message>
    <message>
        <source>Stickies</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Sticky Colors and Font...</source>
        <translation>Couleurs et police des notes...</translation>
    </message>
    <message>
        <source>Auto Save</source>
        <translation>Enregistrement automatique</translation>
    </message>
    <message>
        <source>Save the currently open account every</source>
        <extracomment>Before a field of minutes, followed by &quot;minutes.&quot;.</extracomment>
        <translation>Enregistrer le compte ouvert toutes les</translation>
    </message>
    <message>
        <source>minutes.</source>
        <extracomment>After &quot;Save the currently open account every&quot; and a field of minutes.</extracomment>
        <translation>minutes.</translation>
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
        <translation>En retard</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Do By</source>
        <extracomment>The column of the date and time an item is to be done by.</extracomment>
        <translation>Échéance</translation>
    </message>
    <message>
        <source>Priority</source>
        <translation>Priorité</translation>
    </message>
    <message>
        <source>Open</source>
        <extracomment>The column that counts a group&apos;s items not yet completed.</extracomment>
        <translation>À faire</translation>
    </message>
    <message>
        <source>Low priority</source>
        <translation>Priorité basse</translation>
    </message>
    <message>
        <source>Normal priority</source>
        <translation>Priorité normale</translation>
    </message>
    <message>
        <source>High priority</source>
        <translation>Priorité haute</translation>
    </message>
    <message>
        <source>Do By %1</source>
        <translation>Échéance&#xa0;: %1</translation>
    </message>
    <message>
        <source>completed</source>
        <translation>terminée</translation>
    </message>
    <message>
        <source>reminder set</source>
        <translation>rappel programmé</translation>
    </message>
    <message>
        <source>note on the desktop</source>
        <translation>note sur le bureau</translation>
    </message>
    <message numerus="yes">
        <source>%n open</source>
        <translation>
            <numerusform>%n à faire</numerusform>
            <numerusform>%n à faire</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CGroupView</name>
    <message>
        <source>No item matches the filter.</source>
        <translation>Aucune tâche ne correspond au filtre.</translation>
    </message>
    <message>
        <source>Press Ctrl+N to make your first account, or Ctrl+O to open one.</source>
        <translation>Appuyez sur Ctrl+N pour créer votre premier compte, ou sur Ctrl+O pour en ouvrir un.</translation>
    </message>
    <message>
        <source>Press Ctrl+G to add a group.</source>
        <translation>Appuyez sur Ctrl+G pour ajouter un groupe.</translation>
    </message>
    <message>
        <source>Groups and items</source>
        <translation>Groupes et tâches</translation>
    </message>
</context>
<context>
    <name>CIcalCalendar</name>
    <message>
        <source>not UTF-8 text</source>
        <translation>pas du texte UTF-8</translation>
    </message>
    <message>
        <source>not iCalendar</source>
        <translation>pas au format iCalendar</translation>
    </message>
    <message>
        <source>not valid iCalendar: %1</source>
        <translation>iCalendar non valide&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>CIcalLimits</name>
    <message>
        <source>line %1: components nested deeper than %2</source>
        <translation>ligne %1&#xa0;: composants imbriqués sur plus de %2 niveaux</translation>
    </message>
    <message>
        <source>line %1: END without a BEGIN</source>
        <translation>ligne %1&#xa0;: END sans BEGIN</translation>
    </message>
    <message>
        <source>line %1: more than %2 properties in one component</source>
        <translation>ligne %1&#xa0;: plus de %2 propriétés dans un même composant</translation>
    </message>
    <message>
        <source>%1 is not a duration Vemo can hold</source>
        <translation>%1 n’est pas une durée que Vemo peut garder</translation>
    </message>
    <message>
        <source>larger than %1 MiB</source>
        <translation>plus de %1 Mio</translation>
    </message>
    <message>
        <source>line %1 is longer than %2 MiB</source>
        <translation>la ligne %1 dépasse %2 Mio</translation>
    </message>
    <message>
        <source>more than %1 lines</source>
        <translation>plus de %1 lignes</translation>
    </message>
    <message>
        <source>the time zone &quot;%1&quot; changes too often: RRULE:%2</source>
        <translation>le fuseau horaire «&#xa0;%1&#xa0;» change trop souvent&#xa0;: RRULE:%2</translation>
    </message>
</context>
<context>
    <name>CItemDlg</name>
    <message>
        <source>Vemo can&apos;t keep a Do By time before December 13, 1901 or after January 19, 2038.  Please choose another date or time.</source>
        <extracomment>The first and last days a Do By can fall on, December 13, 1901 and January 19, 2038.</extracomment>
        <translation>Vemo ne peut pas garder une échéance antérieure au 13 décembre 1901 ni postérieure au 19 janvier 2038. Veuillez choisir une autre date ou une autre heure.</translation>
    </message>
    <message>
        <source>&amp;Title</source>
        <translation>&amp;Titre</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Propriétés</translation>
    </message>
    <message>
        <source>at</source>
        <extracomment>Between the Do By date and its time of day.</extracomment>
        <translation>à</translation>
    </message>
    <message>
        <source>&amp;QuickListed</source>
        <translation>Dans la &amp;liste rapide</translation>
    </message>
    <message>
        <source>&amp;Has Sticky</source>
        <translation>Avec &amp;note</translation>
    </message>
    <message>
        <source>&amp;Remind me</source>
        <translation>Me &amp;rappeler</translation>
    </message>
    <message>
        <source>R&amp;eminder Options...</source>
        <translation>&amp;Options de rappel...</translation>
    </message>
    <message>
        <source>&amp;Do By:</source>
        <translation>&amp;Échéance&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Priority:</source>
        <translation>&amp;Priorité&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Message</source>
        <translation>&amp;Message</translation>
    </message>
    <message>
        <source>Priority</source>
        <translation>Priorité</translation>
    </message>
    <message>
        <source>Do By time</source>
        <translation>Heure d’échéance</translation>
    </message>
</context>
<context>
    <name>CItemIcal</name>
    <message>
        <source>%1: %2 is imported without a repeat</source>
        <extracomment>%1 names the to-do, %2 is its repeat rule.</extracomment>
        <translation>%1&#xa0;: %2 est importé sans répétition</translation>
    </message>
    <message>
        <source>%1: %2 is imported as a plain %3 repeat</source>
        <extracomment>%1 names the to-do, %2 is its repeat rule, %3 the rule&apos;s frequency, such as &quot;daily&quot;.</extracomment>
        <translation>%1&#xa0;: %2 est importé comme une simple répétition «&#xa0;%3&#xa0;»</translation>
    </message>
    <message>
        <source>%1 is not a time Vemo can hold</source>
        <translation>%1 n’est pas une heure que Vemo peut garder</translation>
    </message>
    <message>
        <source>the day of %1 is not a time Vemo can hold</source>
        <translation>le jour de %1 n’est pas une date que Vemo peut garder</translation>
    </message>
</context>
<context>
    <name>CItemPrintJob</name>
    <message>
        <source>Vemo List</source>
        <extracomment>The print job&apos;s name, as the printer&apos;s queue and the progress window show it.</extracomment>
        <translation>Liste Vemo</translation>
    </message>
    <message>
        <source>Vemo List - %1</source>
        <extracomment>The printed pages&apos; default header. %1 is the account&apos;s, group&apos;s or item&apos;s title.</extracomment>
        <translation>Liste Vemo - %1</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <extracomment>Beside the header on every printed page: %1 is the page&apos;s number, %2 the number of pages.</extracomment>
        <translation>%1 sur %2</translation>
    </message>
    <message>
        <source>Status</source>
        <extracomment>The printed column of the boxes that show whether an item is completed.</extracomment>
        <translation>État</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Do By</source>
        <translation>Échéance</translation>
    </message>
    <message>
        <source>Priority</source>
        <translation>Priorité</translation>
    </message>
</context>
<context>
    <name>CItemTodo</name>
    <message>
        <source>no VCALENDAR</source>
        <translation>aucun VCALENDAR</translation>
    </message>
    <message>
        <source>no VTODO without a RECURRENCE-ID</source>
        <translation>aucun VTODO sans RECURRENCE-ID</translation>
    </message>
    <message>
        <source>the UID holds a control character</source>
        <translation>l’UID contient un caractère de contrôle</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>Things to do</source>
        <translation>Tâches à faire</translation>
    </message>
    <message>
        <source>[No Account]</source>
        <translation>[Aucun compte]</translation>
    </message>
    <message>
        <source>For Help, press F1</source>
        <translation>Pour obtenir de l’aide, appuyez sur F1</translation>
    </message>
    <message>
        <source>%1 - Vemo</source>
        <extracomment>%1 is the open account&apos;s name, or &quot;[No Account]&quot;.</extracomment>
        <translation>%1 - Vemo</translation>
    </message>
    <message>
        <source>More Commands</source>
        <translation>Autres commandes</translation>
    </message>
</context>
<context>
    <name>CMissedRemindersDlg</name>
    <message>
        <source>Vemo - Missed Reminders</source>
        <translation>Vemo - Rappels manqués</translation>
    </message>
    <message>
        <source>You asked me to remind you about these.</source>
        <translation>Vous m’avez demandé de vous rappeler ces tâches.</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Reminder Time</source>
        <translation>Heure du rappel</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Ignorer</translation>
    </message>
    <message>
        <source>Dismiss All</source>
        <translation>Tout ignorer</translation>
    </message>
    <message>
        <source>Missed reminders</source>
        <translation>Rappels manqués</translation>
    </message>
</context>
<context>
    <name>CNewAccountDlg</name>
    <message>
        <source>Vemo - New Account</source>
        <translation>Vemo - Nouveau compte</translation>
    </message>
    <message>
        <source>&amp;Enter the name of the new account:</source>
        <translation>&amp;Saisissez le nom du nouveau compte&#xa0;:</translation>
    </message>
</context>
<context>
    <name>CNewGroupDlg</name>
    <message>
        <source>Vemo - New Group</source>
        <translation>Vemo - Nouveau groupe</translation>
    </message>
    <message>
        <source>&amp;Enter the name of your new group:</source>
        <translation>&amp;Saisissez le nom de votre nouveau groupe&#xa0;:</translation>
    </message>
</context>
<context>
    <name>CPasswordDlg</name>
    <message>
        <source>To sync this account, Vemo needs the password of %1 on the server %2. It keeps the password until Vemo ends.</source>
        <translation>Pour synchroniser ce compte, Vemo a besoin du mot de passe de %1 sur le serveur %2. Il garde ce mot de passe jusqu’à la fermeture de Vemo.</translation>
    </message>
    <message>
        <source>Vemo - Password</source>
        <translation>Vemo - Mot de passe</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Mot de passe&#xa0;:</translation>
    </message>
</context>
<context>
    <name>CPrefMailPage</name>
    <message>
        <source>Mail Properties</source>
        <translation>Propriétés du courriel</translation>
    </message>
    <message>
        <source>&amp;Always send to this address:</source>
        <translation>&amp;Toujours envoyer à cette adresse&#xa0;:</translation>
    </message>
    <message>
        <source>A&amp;ppend this to the beginning of every message:</source>
        <translation>&amp;Ajouter ceci au début de chaque message&#xa0;:</translation>
    </message>
    <message>
        <source>Sender Name (optional):</source>
        <translation>Nom de l’expéditeur (facultatif)&#xa0;:</translation>
    </message>
</context>
<context>
    <name>CPreferencesSheet</name>
    <message>
        <source>Vemo - Preferences</source>
        <translation>Vemo - Préférences</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>Courriel</translation>
    </message>
    <message>
        <source>Reminders</source>
        <translation>Rappels</translation>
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
        <translation>Impossible de lancer l’impression.</translation>
    </message>
</context>
<context>
    <name>CPrintOptionsDlg</name>
    <message>
        <source>&amp;Header:
Note that if you leave this box empty, Vemo will use the title of the account, the title of the group or the title of the account depending on which radio button is selected above.</source>
        <translation>&amp;En-tête&#xa0;:
Si vous laissez ce champ vide, Vemo utilisera le titre du compte, le titre du groupe ou le titre du compte, selon le bouton choisi ci-dessus.</translation>
    </message>
    <message>
        <source>Vemo - Print Options</source>
        <translation>Vemo - Options d’impression</translation>
    </message>
    <message>
        <source>Items to Print</source>
        <translation>Tâches à imprimer</translation>
    </message>
    <message>
        <source>Print current item (%1)</source>
        <extracomment>%1 is the item&apos;s title.</extracomment>
        <translation>Imprimer la tâche actuelle (%1)</translation>
    </message>
    <message>
        <source>&amp;Print currently selected item</source>
        <translation>Imprimer la tâche &amp;sélectionnée</translation>
    </message>
    <message>
        <source>Print current group (%1)</source>
        <extracomment>%1 is the group&apos;s name.</extracomment>
        <translation>Imprimer le groupe actuel (%1)</translation>
    </message>
    <message>
        <source>Print &amp;all</source>
        <translation>&amp;Tout imprimer</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Paramètres</translation>
    </message>
</context>
<context>
    <name>CPrintProgressDlg</name>
    <message>
        <source>Page %1 of %2, %3 left to end ..</source>
        <extracomment>%1 is the page being printed, %2 the number of pages, %3 the time left, such as &quot;12 seconds&quot;.</extracomment>
        <translation>Page %1 sur %2, fin dans %3 ..</translation>
    </message>
    <message>
        <source>Printing %1...</source>
        <extracomment>%1 is the print job&apos;s name.</extracomment>
        <translation>Impression de %1...</translation>
    </message>
    <message>
        <source>Printing %1 on %2</source>
        <extracomment>%1 is the print job&apos;s name, %2 the printer&apos;s.</extracomment>
        <translation>Impression de %1 sur %2</translation>
    </message>
    <message>
        <source>%1 %</source>
        <extracomment>The share of the pages printed so far.</extracomment>
        <translation>%1&#xa0;%</translation>
    </message>
    <message>
        <source>&quot;%1 minutes, %2 seconds&quot;</source>
        <translation>«&#xa0;%1 minutes, %2 secondes&#xa0;»</translation>
    </message>
    <message numerus="yes">
        <source>%n seconds</source>
        <translation>
            <numerusform>%n seconde</numerusform>
            <numerusform>%n secondes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CPriorityCombo</name>
    <message>
        <source>Low</source>
        <translation>Basse</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normale</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Haute</translation>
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
        <translation>Vous m’avez demandé de vous rappeler ceci.</translation>
    </message>
    <message>
        <source>Reminder Time:</source>
        <translation>Heure du rappel&#xa0;:</translation>
    </message>
    <message>
        <source>Current Time:</source>
        <translation>Heure actuelle&#xa0;:</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
</context>
<context>
    <name>CReminderNotification</name>
    <message>
        <source>Snooze 10 minutes</source>
        <translation>Reporter de 10 minutes</translation>
    </message>
    <message>
        <source>Open</source>
        <extracomment>Opens the item the reminder is for.</extracomment>
        <translation>Ouvrir</translation>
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
        <translation>Vous avez demandé un rappel par courriel, mais vous n’avez indiqué aucun destinataire.
Pour cela, choisissez Compte-&gt;Préférences et saisissez un destinataire dans l’onglet Courriel de la fenêtre des préférences.</translation>
    </message>
    <message>
        <source>You have requested that E-Mail be sent to remind you, but there is no mail program on this computer for Vemo to send it with.
To send reminder E-Mail, install a mail program that provides sendmail, such as msmtp-mta.</source>
        <translation>Vous avez demandé un rappel par courriel, mais cet ordinateur n’a aucun programme de messagerie avec lequel Vemo pourrait l’envoyer.
Pour recevoir des rappels par courriel, installez un programme de messagerie qui fournit sendmail, comme msmtp-mta.</translation>
    </message>
    <message>
        <source>Reminder Options</source>
        <translation>Options de rappel</translation>
    </message>
    <message>
        <source>&amp;Play a sound to remind me</source>
        <translation>Jouer un &amp;son pour me le rappeler</translation>
    </message>
    <message>
        <source>&amp;Display message box to remind me</source>
        <translation>Afficher une &amp;fenêtre pour me le rappeler</translation>
    </message>
    <message>
        <source>Remind me with &amp;E-Mail</source>
        <translation>Me le rappeler par &amp;courriel</translation>
    </message>
    <message>
        <source>Remind &amp;me every...</source>
        <extracomment>Followed by the choice of a day, week, month or year.</extracomment>
        <translation>&amp;Répéter le rappel chaque...</translation>
    </message>
    <message>
        <source>D&amp;ay</source>
        <translation>&amp;Jour</translation>
    </message>
    <message>
        <source>&amp;Week</source>
        <translation>S&amp;emaine</translation>
    </message>
    <message>
        <source>M&amp;onth</source>
        <translation>&amp;Mois</translation>
    </message>
    <message>
        <source>&amp;Year</source>
        <translation>&amp;Année</translation>
    </message>
    <message>
        <source>&amp;Remind me</source>
        <extracomment>Before a field of minutes, followed by &quot;minutes before the Do By time&quot;.</extracomment>
        <translation>Me &amp;prévenir</translation>
    </message>
    <message>
        <source>minutes before the Do By time</source>
        <extracomment>After &quot;Remind me&quot; and a field of minutes.</extracomment>
        <translation>minutes avant l’échéance</translation>
    </message>
</context>
<context>
    <name>CRemindersPage</name>
    <message>
        <source>Sound Files (*.wav);;All Files (*)</source>
        <translation>Fichiers son (*.wav);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>&amp;Play this sound for reminders</source>
        <translation>&amp;Jouer ce son pour les rappels</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Parcourir...</translation>
    </message>
</context>
<context>
    <name>CSendmailTransport</name>
    <message>
        <source>Send Mail failed to send message.</source>
        <translation>L’envoi du courriel a échoué.</translation>
    </message>
    <message>
        <source>This item is too long to be handed to your mail program.  Shorten its message, or copy the message into a new E-Mail yourself.</source>
        <translation>Cette tâche est trop longue pour être transmise à votre programme de messagerie. Raccourcissez son message, ou copiez vous-même le message dans un nouveau courriel.</translation>
    </message>
</context>
<context>
    <name>CSingleInstance</name>
    <message>
        <source>There&apos;s another instance of Vemo running.  It is recommended (and required) that only one instance of Vemo is running at any time.</source>
        <translation>Une autre instance de Vemo est déjà en cours d’exécution. Il est recommandé (et même nécessaire) de n’exécuter qu’une seule instance de Vemo à la fois.</translation>
    </message>
    <message>
        <source>Vemo could not make sure that only one instance of Vemo is running, because the folder %1 is missing or not private to you.  Set XDG_RUNTIME_DIR to a folder that only you can write to, and start Vemo again.</source>
        <translation>Vemo n’a pas pu s’assurer qu’une seule instance de Vemo est en cours d’exécution, car le dossier %1 est absent ou ne vous est pas réservé. Donnez à XDG_RUNTIME_DIR un dossier où vous seul pouvez écrire, puis relancez Vemo.</translation>
    </message>
    <message>
        <source>Vemo could not make sure that only one instance of Vemo is running, because it could not create its lock file in the folder %1.  Check that you may write to this folder, and start Vemo again.</source>
        <translation>Vemo n’a pas pu s’assurer qu’une seule instance de Vemo est en cours d’exécution, car il n’a pas pu créer son fichier de verrou dans le dossier %1. Vérifiez que vous pouvez écrire dans ce dossier, puis relancez Vemo.</translation>
    </message>
    <message>
        <source>Vemo could not make sure that only one instance of Vemo is running, because its lock file %1 is %2, not a file.  Remove it, and start Vemo again.</source>
        <extracomment>%1 is the lock file&apos;s path, %2 &quot;a link&quot;, &quot;a folder&quot; or &quot;a special file&quot;.</extracomment>
        <translation>Vemo n’a pas pu s’assurer qu’une seule instance de Vemo est en cours d’exécution, car son fichier de verrou %1 est %2 et non un fichier. Supprimez-le, puis relancez Vemo.</translation>
    </message>
    <message>
        <source>Vemo could not open its connection for later starts in the folder %1, so starting Vemo again will not bring the running Vemo forward.</source>
        <translation>Vemo n’a pas pu ouvrir sa connexion pour les lancements suivants dans le dossier %1&#xa0;: relancer Vemo n’amènera donc pas au premier plan le Vemo déjà ouvert.</translation>
    </message>
    <message>
        <source>a link</source>
        <translation>un lien</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>un dossier</translation>
    </message>
    <message>
        <source>a special file</source>
        <translation>un fichier spécial</translation>
    </message>
</context>
<context>
    <name>CSnoozeChoice</name>
    <message>
        <source>&amp;Snooze</source>
        <translation>&amp;Reporter</translation>
    </message>
    <message>
        <source>Snooze for</source>
        <translation>Reporter de</translation>
    </message>
    <message>
        <source>until tomorrow 09:00</source>
        <translation>jusqu’à demain 09:00</translation>
    </message>
    <message>
        <source>1 hour</source>
        <translation>1 heure</translation>
    </message>
    <message numerus="yes">
        <source>%n minutes</source>
        <translation>
            <numerusform>%n minute</numerusform>
            <numerusform>%n minutes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CStickyEdit</name>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
</context>
<context>
    <name>CStickyLookDlg</name>
    <message>
        <source>Vemo - Sticky Colors And Font</source>
        <translation>Vemo - Couleurs et police des notes</translation>
    </message>
    <message>
        <source>&amp;Text Color...</source>
        <translation>Couleur du &amp;texte...</translation>
    </message>
    <message>
        <source>&amp;Background Color...</source>
        <translation>Couleur du &amp;fond...</translation>
    </message>
    <message>
        <source>&amp;Font...</source>
        <translation>&amp;Police...</translation>
    </message>
    <message>
        <source>&amp;Use Defaults</source>
        <translation>&amp;Valeurs par défaut</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>This is a test.</source>
        <translation>Ceci est un essai.</translation>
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
^Groupe^&#xa0;: %2
^Priorité^&#xa0;: %3
^Échéance^&#xa0;: %4</translation>
    </message>
    <message>
        <source> (COMPLETED)</source>
        <extracomment>After the title of a completed item.</extracomment>
        <translation> (TERMINÉE)</translation>
    </message>
    <message>
        <source>%1(R)</source>
        <extracomment>%1 is the Do By; the mark says the item has a reminder.</extracomment>
        <translation>%1 (R)</translation>
    </message>
    <message>
        <source>Sticky</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Colors and Font</source>
        <translation>Couleurs et police</translation>
    </message>
    <message>
        <source>&amp;Colors and Font...</source>
        <translation>&amp;Couleurs et police...</translation>
    </message>
</context>
<context>
    <name>CSyncCommand</name>
    <message>
        <source>Password for %1 at %2: </source>
        <extracomment>%1 is the user&apos;s name, %2 the server&apos;s.</extracomment>
        <translation>Mot de passe de %1 sur %2&#xa0;: </translation>
    </message>
    <message>
        <source>%1: its sync state %2 cannot be read or written</source>
        <extracomment>%1 is the account&apos;s folder, %2 the file of its sync state.</extracomment>
        <translation>%1&#xa0;: son état de synchronisation %2 ne peut être ni lu ni écrit</translation>
    </message>
    <message>
        <source>%1 is open in Vemo, or a sync of it is running: open another account in Vemo, or close it, and sync again</source>
        <translation>%1 est ouvert dans Vemo, ou une synchronisation de ce compte est en cours&#xa0;: ouvrez un autre compte dans Vemo, ou fermez-le, puis synchronisez de nouveau</translation>
    </message>
    <message>
        <source>%1, so nothing was synced</source>
        <extracomment>%1 is why a group file cannot be read.</extracomment>
        <translation>%1&#xa0;: rien n’a donc été synchronisé</translation>
    </message>
    <message>
        <source>%1: the account cannot be opened whole, so nothing was synced</source>
        <translation>%1&#xa0;: le compte ne peut pas être ouvert en entier, rien n’a donc été synchronisé</translation>
    </message>
    <message>
        <source>%1 is plain http to another machine, so the password and the tasks would cross the network readable by anyone on the way: use https, or --insecure to sync all the same</source>
        <translation>%1 est en http simple vers une autre machine&#xa0;: le mot de passe et les tâches traverseraient le réseau lisibles par n’importe qui en chemin&#xa0;; utilisez https, ou --insecure pour synchroniser quand même</translation>
    </message>
    <message>
        <source>no password: set VEMO_SYNC_PASSWORD, or run vemo-cli sync on a terminal</source>
        <translation>aucun mot de passe&#xa0;: définissez VEMO_SYNC_PASSWORD, ou lancez vemo-cli sync dans un terminal</translation>
    </message>
    <message>
        <source>the first sync of an account needs --url and --user</source>
        <translation>la première synchronisation d’un compte demande --url et --user</translation>
    </message>
    <message>
        <source>%1 is no http:// or https:// address</source>
        <translation>%1 n’est pas une adresse http:// ou https://</translation>
    </message>
    <message>
        <source>%1 syncs with %2 as %3; with another server or user every item would end up twice: sync a copy of the account there (vemo-cli export and import) instead</source>
        <extracomment>%1 is the account&apos;s folder, %2 the server it syncs with, %3 the user&apos;s name there.</extracomment>
        <translation>%1 se synchronise avec %2 en tant que %3&#xa0;; avec un autre serveur ou un autre utilisateur, chaque tâche se retrouverait en double&#xa0;: synchronisez plutôt une copie du compte (vemo-cli export puis import)</translation>
    </message>
    <message numerus="yes">
        <source>the sync would delete %n items, more than half of what one side holds: nothing was deleted; --force lets it go on</source>
        <translation>
            <numerusform>la synchronisation supprimerait %n tâche, plus de la moitié de ce que contient l’un des deux côtés&#xa0;: rien n’a été supprimé&#xa0;; --force la laisse continuer</numerusform>
            <numerusform>la synchronisation supprimerait %n tâches, plus de la moitié de ce que contient l’un des deux côtés&#xa0;: rien n’a été supprimé&#xa0;; --force la laisse continuer</numerusform>
        </translation>
    </message>
    <message>
        <source>standard output cannot be written</source>
        <translation>impossible d’écrire sur la sortie standard</translation>
    </message>
    <message>
        <source>Syncing %1: %2 of %3</source>
        <extracomment>%1 is a group&apos;s name, %2 the items done so far, %3 all its items.</extracomment>
        <translation>Synchronisation de %1&#xa0;: %2 sur %3</translation>
    </message>
    <message numerus="yes">
        <source>%n items could not be synced and will be tried again</source>
        <translation>
            <numerusform>%n tâche n’a pas pu être synchronisée et sera réessayée</numerusform>
            <numerusform>%n tâches n’ont pas pu être synchronisées et seront réessayées</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CSyncEngine</name>
    <message>
        <source>The account could not be saved, so the sync stopped.  Check that the disk has room and that the account&apos;s folder can be written.</source>
        <translation>Le compte n’a pas pu être enregistré&#xa0;: la synchronisation s’est donc arrêtée. Vérifiez qu’il reste de la place sur le disque et que le dossier du compte est accessible en écriture.</translation>
    </message>
    <message>
        <source>The sync state in the account&apos;s folder could not be written.</source>
        <translation>L’état de synchronisation n’a pas pu être écrit dans le dossier du compte.</translation>
    </message>
    <message>
        <source>The group &quot;%1&quot; could not be renamed to &quot;%2&quot;, as the server&apos;s task list was.</source>
        <extracomment>%1 is the group&apos;s name, %2 the name of the server&apos;s task list.</extracomment>
        <translation>Le groupe «&#xa0;%1&#xa0;» n’a pas pu être renommé en «&#xa0;%2&#xa0;», comme l’a été la liste de tâches du serveur.</translation>
    </message>
    <message numerus="yes">
        <source>This sync would delete %n items, more than half of them, so nothing was deleted.</source>
        <translation>
            <numerusform>Cette synchronisation supprimerait %n tâche, plus de la moitié d’entre elles&#xa0;: rien n’a donc été supprimé.</numerusform>
            <numerusform>Cette synchronisation supprimerait %n tâches, plus de la moitié d’entre elles&#xa0;: rien n’a donc été supprimé.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is read-only on the server.</source>
        <extracomment>%1 is the name of a group whose task list the server does not let Vemo change.</extracomment>
        <translation>%1 est en lecture seule sur le serveur.</translation>
    </message>
    <message>
        <source>The server does not let Vemo make a task list.</source>
        <translation>Le serveur ne permet pas à Vemo de créer une liste de tâches.</translation>
    </message>
</context>
<context>
    <name>CSyncPage</name>
    <message>
        <source>Open an account to keep it in sync with a server.</source>
        <translation>Ouvrez un compte pour le synchroniser avec un serveur.</translation>
    </message>
    <message>
        <source>Type the server&apos;s address, such as https://dav.example.com/.</source>
        <translation>Saisissez l’adresse du serveur, par exemple https://dav.example.com/.</translation>
    </message>
    <message>
        <source>%1 is not encrypted, so your password and tasks would cross the network readable by anyone on the way.  Use this address all the same?</source>
        <translation>La connexion à %1 n’est pas chiffrée&#xa0;: votre mot de passe et vos tâches traverseraient le réseau lisibles par n’importe qui en chemin. Utiliser quand même cette adresse&#xa0;?</translation>
    </message>
    <message>
        <source>Vemo could not store the server in the account&apos;s folder.  Make sure that the folder can be written to.</source>
        <translation>Vemo n’a pas pu enregistrer le serveur dans le dossier du compte. Vérifiez que ce dossier est accessible en écriture.</translation>
    </message>
    <message>
        <source>This account already syncs with %1 as %2.  With another server or user, every task would end up twice: set up a copy of the account for it instead.</source>
        <translation>Ce compte se synchronise déjà avec %1 en tant que %2. Avec un autre serveur ou un autre utilisateur, chaque tâche se retrouverait en double&#xa0;: créez plutôt une copie du compte pour cela.</translation>
    </message>
    <message>
        <source>Asking the server...</source>
        <translation>Interrogation du serveur...</translation>
    </message>
    <message>
        <source>Found 1 task list for %1.</source>
        <translation>1 liste de tâches trouvée pour %1.</translation>
    </message>
    <message numerus="yes">
        <source>Found %n task lists for %1.</source>
        <extracomment>%1 is the user&apos;s name on the server.</extracomment>
        <translation>
            <numerusform>%n liste de tâches trouvée pour %1.</numerusform>
            <numerusform>%n listes de tâches trouvées pour %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Keep this account in sync with a calendar server</source>
        <translation>&amp;Synchroniser ce compte avec un serveur d’agenda</translation>
    </message>
    <message>
        <source>&amp;Test Connection</source>
        <translation>Tester la &amp;connexion</translation>
    </message>
    <message>
        <source>&amp;Server address:</source>
        <translation>&amp;Adresse du serveur&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>Nom d’&amp;utilisateur&#xa0;:</translation>
    </message>
    <message>
        <source>Pass&amp;word:</source>
        <translation>&amp;Mot de passe&#xa0;:</translation>
    </message>
    <message>
        <source>Sync &amp;every</source>
        <extracomment>Before a field of minutes, followed by &quot;minutes (0: only when asked).&quot;.</extracomment>
        <translation>Synchroniser &amp;toutes les</translation>
    </message>
    <message>
        <source>minutes (0: only when asked).</source>
        <translation>minutes (0&#xa0;: seulement sur demande).</translation>
    </message>
</context>
<context>
    <name>CSyncPassword</name>
    <message>
        <source>Vemo found no keyring on this desktop to keep the server&apos;s password in, so it keeps the password only until Vemo ends and asks for it at the first sync each time Vemo starts.

To have it kept, start your desktop&apos;s keyring and enter the password on the Sync page of Preferences again.</source>
        <translation>Vemo n’a trouvé sur ce bureau aucun trousseau où garder le mot de passe du serveur&#xa0;: il ne le garde donc que jusqu’à la fermeture de Vemo, et le demande à la première synchronisation après chaque lancement de Vemo.

Pour qu’il soit conservé, lancez le trousseau de votre bureau et saisissez de nouveau le mot de passe dans l’onglet Synchronisation des préférences.</translation>
    </message>
</context>
<context>
    <name>CSyncPlan</name>
    <message>
        <source>make a task list for the group &quot;%1&quot;</source>
        <translation>créer une liste de tâches pour le groupe «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>sync the group &quot;%1&quot; with the list &quot;%2&quot;</source>
        <translation>synchroniser le groupe «&#xa0;%1&#xa0;» avec la liste «&#xa0;%2&#xa0;»</translation>
    </message>
    <message>
        <source>add the group &quot;%1&quot; for the list &quot;%2&quot;</source>
        <translation>ajouter le groupe «&#xa0;%1&#xa0;» pour la liste «&#xa0;%2&#xa0;»</translation>
    </message>
    <message>
        <source>rename the list of &quot;%1&quot; on the server</source>
        <translation>renommer la liste de «&#xa0;%1&#xa0;» sur le serveur</translation>
    </message>
    <message>
        <source>rename the group &quot;%1&quot; to &quot;%2&quot;</source>
        <translation>renommer le groupe «&#xa0;%1&#xa0;» en «&#xa0;%2&#xa0;»</translation>
    </message>
    <message>
        <source>keep the list of &quot;%1&quot; on the server</source>
        <translation>garder la liste de «&#xa0;%1&#xa0;» sur le serveur</translation>
    </message>
    <message>
        <source>delete the group &quot;%1&quot; here</source>
        <translation>supprimer le groupe «&#xa0;%1&#xa0;» ici</translation>
    </message>
    <message>
        <source>delete the list of &quot;%1&quot; on the server if empty</source>
        <translation>supprimer la liste de «&#xa0;%1&#xa0;» sur le serveur si elle est vide</translation>
    </message>
    <message>
        <source>add &quot;%1&quot; to %2</source>
        <translation>ajouter «&#xa0;%1&#xa0;» à %2</translation>
    </message>
    <message>
        <source>change &quot;%1&quot; in %2</source>
        <translation>modifier «&#xa0;%1&#xa0;» dans %2</translation>
    </message>
    <message>
        <source>delete &quot;%1&quot; here</source>
        <translation>supprimer «&#xa0;%1&#xa0;» ici</translation>
    </message>
    <message>
        <source>move &quot;%1&quot; to %2</source>
        <translation>déplacer «&#xa0;%1&#xa0;» vers %2</translation>
    </message>
    <message>
        <source>upload &quot;%1&quot; to %2</source>
        <translation>envoyer «&#xa0;%1&#xa0;» vers %2</translation>
    </message>
    <message>
        <source>move &quot;%1&quot; to %2 on the server</source>
        <translation>déplacer «&#xa0;%1&#xa0;» vers %2 sur le serveur</translation>
    </message>
    <message>
        <source>delete &quot;%1&quot; on the server</source>
        <translation>supprimer «&#xa0;%1&#xa0;» sur le serveur</translation>
    </message>
</context>
<context>
    <name>CSyncPlanner</name>
    <message>
        <source>new here</source>
        <translation>nouvelle ici</translation>
    </message>
    <message>
        <source>new on the server</source>
        <translation>nouvelle sur le serveur</translation>
    </message>
    <message>
        <source>changed here</source>
        <translation>modifiée ici</translation>
    </message>
    <message>
        <source>changed on the server</source>
        <translation>modifiée sur le serveur</translation>
    </message>
    <message>
        <source>changed on both sides</source>
        <translation>modifiée des deux côtés</translation>
    </message>
    <message>
        <source>deleted here</source>
        <translation>supprimée ici</translation>
    </message>
    <message>
        <source>deleted on the server</source>
        <translation>supprimée sur le serveur</translation>
    </message>
    <message>
        <source>deleted here, changed on the server: the change is kept</source>
        <translation>supprimée ici, modifiée sur le serveur&#xa0;: la modification est gardée</translation>
    </message>
    <message>
        <source>changed here, deleted on the server: the change is kept</source>
        <translation>modifiée ici, supprimée sur le serveur&#xa0;: la modification est gardée</translation>
    </message>
    <message>
        <source>moved here</source>
        <translation>déplacée ici</translation>
    </message>
    <message>
        <source>moved on the server</source>
        <translation>déplacée sur le serveur</translation>
    </message>
    <message>
        <source>the same on both sides</source>
        <translation>identique des deux côtés</translation>
    </message>
    <message>
        <source>an upload whose answer was lost reached the server</source>
        <translation>un envoi dont la réponse s’est perdue a atteint le serveur</translation>
    </message>
    <message>
        <source>an upload whose answer was lost may have reached it</source>
        <translation>un envoi dont la réponse s’est perdue l’a peut-être atteint</translation>
    </message>
    <message>
        <source>only what Vemo does not show changed on the server</source>
        <translation>seul ce que Vemo n’affiche pas a changé sur le serveur</translation>
    </message>
    <message>
        <source>an earlier sync stopped while adding it</source>
        <translation>une synchronisation précédente s’est arrêtée en l’ajoutant</translation>
    </message>
    <message>
        <source>a group with no list</source>
        <translation>un groupe sans liste</translation>
    </message>
    <message>
        <source>a list with no group</source>
        <translation>une liste sans groupe</translation>
    </message>
    <message>
        <source>the same name</source>
        <translation>le même nom</translation>
    </message>
    <message>
        <source>renamed here</source>
        <translation>renommé ici</translation>
    </message>
    <message>
        <source>renamed on the server</source>
        <translation>renommé sur le serveur</translation>
    </message>
    <message>
        <source>its list&apos;s name, which another group had until now</source>
        <translation>le nom de sa liste, que portait jusqu&apos;ici un autre groupe</translation>
    </message>
    <message>
        <source>its list was deleted on the server</source>
        <translation>sa liste a été supprimée sur le serveur</translation>
    </message>
    <message>
        <source>its list was deleted on the server, but the group changed here</source>
        <translation>sa liste a été supprimée sur le serveur, mais le groupe a changé ici</translation>
    </message>
    <message>
        <source>its group was deleted here</source>
        <translation>son groupe a été supprimé ici</translation>
    </message>
    <message>
        <source>its group was deleted here, but the list holds what others added or changed</source>
        <translation>son groupe a été supprimé ici, mais la liste contient ce que d’autres ont ajouté ou modifié</translation>
    </message>
    <message>
        <source>its changes are all read</source>
        <translation>ses modifications sont toutes lues</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was renamed on the server too, to &quot;%2&quot;; it keeps its name here.</source>
        <extracomment>%1 is the group&apos;s name here, %2 the name the server&apos;s task list was given.</extracomment>
        <translation>«&#xa0;%1&#xa0;» a aussi été renommé sur le serveur, en «&#xa0;%2&#xa0;»&#xa0;; il garde son nom ici.</translation>
    </message>
</context>
<context>
    <name>CTrayMenu</name>
    <message>
        <source>Remove sticky for &apos;%1&apos;</source>
        <extracomment>%1 is the item&apos;s title.</extracomment>
        <translation>Retirer la note de «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Set sticky for &apos;%1&apos;</source>
        <translation>Créer la note de «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Show/Hide Vemo List</source>
        <translation>Afficher/masquer la liste Vemo</translation>
    </message>
    <message>
        <source>Make Item And Sticky</source>
        <translation>Créer une tâche et sa note</translation>
    </message>
    <message>
        <source>Sync Now</source>
        <translation>Synchroniser maintenant</translation>
    </message>
    <message>
        <source>Exit Vemo</source>
        <translation>Quitter Vemo</translation>
    </message>
    <message>
        <source>QuickList</source>
        <translation>Liste rapide</translation>
    </message>
</context>
<context>
    <name>CVemoAccount</name>
    <message>
        <source>[No Account]</source>
        <translation>[Aucun compte]</translation>
    </message>
    <message>
        <source>The last account used could not be opened.</source>
        <translation>Le dernier compte utilisé n’a pas pu être ouvert.</translation>
    </message>
    <message>
        <source>You already have an account by that name.  Would you like
to open that account?</source>
        <translation>Vous avez déjà un compte de ce nom. Voulez-vous
ouvrir ce compte&#xa0;?</translation>
    </message>
    <message>
        <source>The account could not be opened.</source>
        <translation>Le compte n’a pas pu être ouvert.</translation>
    </message>
    <message>
        <source>This account is being used by another program, such as vemo-cli.  Try opening it
again when that program has finished.</source>
        <translation>Ce compte est utilisé par un autre programme, comme vemo-cli. Essayez de l’ouvrir
de nouveau quand ce programme aura terminé.</translation>
    </message>
    <message>
        <source>The account could not be saved.  Continue to close this account?</source>
        <translation>Le compte n’a pas pu être enregistré. Fermer quand même ce compte&#xa0;?</translation>
    </message>
    <message>
        <source>The account could not be saved.  Your changes are kept, and Vemo will try again at the next save.  Check that the disk has room and that the account&apos;s folder can be written.</source>
        <translation>Le compte n’a pas pu être enregistré. Vos modifications sont conservées, et Vemo réessaiera au prochain enregistrement. Vérifiez qu’il reste de la place sur le disque et que le dossier du compte est accessible en écriture.</translation>
    </message>
    <message>
        <source>These groups could not be saved:

%1

Your changes are kept, and Vemo will try again at the next save.  Check that the disk has room and that the account&apos;s folder can be written.</source>
        <extracomment>%1 lists the groups&apos; names, one a line.</extracomment>
        <translation>Ces groupes n’ont pas pu être enregistrés&#xa0;:

%1

Vos modifications sont conservées, et Vemo réessaiera au prochain enregistrement. Vérifiez qu’il reste de la place sur le disque et que le dossier du compte est accessible en écriture.</translation>
    </message>
    <message>
        <source>When Vemo was last closed, these groups could not be saved:

%1

They were kept in this folder, which opens as an account: drop it on Vemo&apos;s window, or choose it with Open when it is among your accounts.

%2

From there, move the items you want to keep into your account.</source>
        <extracomment>%1 lists the groups&apos; names, one a line; %2 is the folder they were kept in.</extracomment>
        <translation>À la dernière fermeture de Vemo, ces groupes n’ont pas pu être enregistrés&#xa0;:

%1

Ils ont été conservés dans ce dossier, qui s’ouvre comme un compte&#xa0;: déposez-le sur la fenêtre de Vemo, ou choisissez-le avec Ouvrir s’il fait partie de vos comptes.

%2

De là, déplacez dans votre compte les tâches que vous voulez garder.</translation>
    </message>
    <message>
        <source>Some groups of this account could not be read, so they are not shown:

%1

Their files have been left as they were.  Their names cannot be given to new groups while the files are in the account&apos;s folder.</source>
        <extracomment>%1 lists the groups&apos; names, one a line.</extracomment>
        <translation>Certains groupes de ce compte n’ont pas pu être lus&#xa0;; ils ne sont donc pas affichés&#xa0;:

%1

Leurs fichiers ont été laissés tels quels. Leurs noms ne peuvent pas être donnés à de nouveaux groupes tant que ces fichiers se trouvent dans le dossier du compte.</translation>
    </message>
    <message>
        <source>Add Group</source>
        <translation>l’ajout du groupe</translation>
    </message>
    <message>
        <source>Rename Group</source>
        <translation>le renommage du groupe</translation>
    </message>
    <message>
        <source>Delete Group</source>
        <translation>la suppression du groupe</translation>
    </message>
    <message>
        <source>Delete All Items</source>
        <translation>la suppression de toutes les tâches</translation>
    </message>
    <message>
        <source>Change Item</source>
        <translation>la modification de la tâche</translation>
    </message>
    <message>
        <source>Rename Item</source>
        <translation>le renommage de la tâche</translation>
    </message>
    <message>
        <source>Sticky Text</source>
        <extracomment>The undo step of an edit made in a sticky note.</extracomment>
        <translation>le texte de la note</translation>
    </message>
    <message>
        <source>Task Completed</source>
        <translation>le marquage de la tâche comme terminée</translation>
    </message>
    <message>
        <source>Task Not Completed</source>
        <translation>le marquage de la tâche comme non terminée</translation>
    </message>
    <message>
        <source>Add to Quick List</source>
        <translation>l’ajout à la liste rapide</translation>
    </message>
    <message>
        <source>Remove From Quick List</source>
        <translation>le retrait de la liste rapide</translation>
    </message>
    <message>
        <source>Sticky Colors And Font</source>
        <translation>les couleurs et la police de la note</translation>
    </message>
    <message>
        <source>Add Item</source>
        <translation>l’ajout de la tâche</translation>
    </message>
    <message>
        <source>Move Item</source>
        <translation>le déplacement de la tâche</translation>
    </message>
    <message>
        <source>Delete Item</source>
        <translation>la suppression de la tâche</translation>
    </message>
</context>
<context>
    <name>CVemoApp</name>
    <message>
        <source>The account could not be opened.</source>
        <translation>Le compte n’a pas pu être ouvert.</translation>
    </message>
</context>
<context>
    <name>CVemoItem</name>
    <message>
        <source>None</source>
        <translation>Aucune</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Basse</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normale</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Haute</translation>
    </message>
    <message>
        <source>Unknown</source>
        <extracomment>A priority the program does not know, from a newer or damaged file.</extracomment>
        <translation>Inconnue</translation>
    </message>
</context>
<context>
    <name>GroupName</name>
    <message>
        <source>You must enter a group name.</source>
        <translation>Vous devez saisir un nom de groupe.</translation>
    </message>
    <message>
        <source>You must enter an account name.</source>
        <translation>Vous devez saisir un nom de compte.</translation>
    </message>
    <message>
        <source>You must use a group name without any of the characters \ / : * ? &quot; &lt; &gt; |.</source>
        <translation>Vous devez choisir un nom de groupe sans aucun des caractères \ / : * ? &quot; &lt; &gt; |.</translation>
    </message>
    <message>
        <source>You must use an account name without any of the characters \ / : * ? &quot; &lt; &gt; |.</source>
        <translation>Vous devez choisir un nom de compte sans aucun des caractères \ / : * ? &quot; &lt; &gt; |.</translation>
    </message>
    <message>
        <source>You must use a group name without invisible characters or characters that turn text around; this one has U+%1.</source>
        <extracomment>%1 is the character&apos;s code, such as 200E.</extracomment>
        <translation>Vous devez choisir un nom de groupe sans caractères invisibles ni caractères qui inversent le sens du texte&#xa0;; celui-ci contient U+%1.</translation>
    </message>
    <message>
        <source>You must use an account name without invisible characters or characters that turn text around; this one has U+%1.</source>
        <translation>Vous devez choisir un nom de compte sans caractères invisibles ni caractères qui inversent le sens du texte&#xa0;; celui-ci contient U+%1.</translation>
    </message>
    <message>
        <source>You must use a group name that doesn&apos;t end with a period or a space.</source>
        <translation>Vous devez choisir un nom de groupe qui ne se termine ni par un point ni par une espace.</translation>
    </message>
    <message>
        <source>You must use an account name that doesn&apos;t end with a period or a space.</source>
        <translation>Vous devez choisir un nom de compte qui ne se termine ni par un point ni par une espace.</translation>
    </message>
    <message>
        <source>You must use another group name: &quot;%1&quot; is the name of a device on Windows.</source>
        <translation>Vous devez choisir un autre nom de groupe&#xa0;: «&#xa0;%1&#xa0;» est le nom d’un périphérique sous Windows.</translation>
    </message>
    <message>
        <source>You must use another account name: &quot;%1&quot; is the name of a device on Windows.</source>
        <translation>Vous devez choisir un autre nom de compte&#xa0;: «&#xa0;%1&#xa0;» est le nom d’un périphérique sous Windows.</translation>
    </message>
    <message>
        <source>You must use a shorter group name: this one is too long to be a file name.</source>
        <translation>Vous devez choisir un nom de groupe plus court&#xa0;: celui-ci est trop long pour être un nom de fichier.</translation>
    </message>
    <message>
        <source>You must use a shorter account name: this one is too long to be a file name.</source>
        <translation>Vous devez choisir un nom de compte plus court&#xa0;: celui-ci est trop long pour être un nom de fichier.</translation>
    </message>
</context>
<context>
    <name>HelpPages</name>
    <message>
        <source>Vemo was not able to open the help file.

 Tip : Make sure that you have a web browser installed on your system (e.g. Firefox or Chromium).</source>
        <translation>Vemo n’a pas pu ouvrir le fichier d’aide.

 Astuce&#xa0;: vérifiez qu’un navigateur web est installé sur votre système (par exemple Firefox ou Chromium).</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>This desktop session does not let programs place their windows, so your sticky notes can&apos;t keep their places on the screen or stay on top of other windows.  To keep them where you put them, use an X11 session, or install XWayland.</source>
        <translation>Cette session de bureau ne permet pas aux programmes de placer leurs fenêtres&#xa0;: vos notes ne peuvent donc ni garder leur place à l’écran ni rester au-dessus des autres fenêtres. Pour les garder là où vous les avez mises, utilisez une session X11 ou installez XWayland.</translation>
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
        <translation>Utilisation&#xa0;: vemo [COMPTE]
Vemo garde vos listes de tâches&#xa0;: des comptes faits de groupes de
tâches, avec rappels, notes et liste rapide.

  COMPTE         un dossier de compte, ou le fichier NOM.acf qu’il contient,
                 à ouvrir au lieu du dernier compte utilisé
  -h, --help     affiche cette aide et quitte
  -v, --version  affiche la version et quitte
</translation>
    </message>
    <message>
        <source>vemo: unknown option &apos;%1&apos;
</source>
        <extracomment>%1 is the option as it was typed.</extracomment>
        <translation>vemo&#xa0;: option inconnue «&#xa0;%1&#xa0;»
</translation>
    </message>
    <message>
        <source>vemo: unexpected argument &apos;%1&apos;: only one account can be named
</source>
        <translation>vemo&#xa0;: argument inattendu «&#xa0;%1&#xa0;»&#xa0;: un seul compte peut être indiqué
</translation>
    </message>
</context>
<context>
    <name>vemo-cli</name>
    <message>
        <source>1 to-do not directly inside a VCALENDAR was skipped</source>
        <translation>1 tâche iCalendar hors d’un VCALENDAR a été ignorée</translation>
    </message>
    <message numerus="yes">
        <source>%n to-dos not directly inside a VCALENDAR were skipped</source>
        <translation>
            <numerusform>%n tâche iCalendar hors d’un VCALENDAR a été ignorée</numerusform>
            <numerusform>%n tâches iCalendar hors d’un VCALENDAR ont été ignorées</numerusform>
        </translation>
    </message>
    <message>
        <source>no VCALENDAR</source>
        <translation>aucun VCALENDAR</translation>
    </message>
    <message>
        <source>&quot;sticky_rect&quot; needs four numbers</source>
        <translation>«&#xa0;sticky_rect&#xa0;» demande quatre nombres</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be a group name</source>
        <translation>«&#xa0;%1&#xa0;» ne peut pas être un nom de groupe</translation>
    </message>
    <message>
        <source>an item is not an object</source>
        <translation>une tâche n’est pas un objet</translation>
    </message>
    <message>
        <source>group &quot;%1&quot;: key %2 is 0 or used twice</source>
        <translation>groupe «&#xa0;%1&#xa0;»&#xa0;: la clé %2 vaut 0 ou est utilisée deux fois</translation>
    </message>
    <message>
        <source>not a JSON object: %1</source>
        <translation>pas un objet JSON&#xa0;: %1</translation>
    </message>
    <message>
        <source>not a version %1 Vemo account export</source>
        <translation>pas un export de compte Vemo en version %1</translation>
    </message>
    <message>
        <source>a group is not an object</source>
        <translation>un groupe n’est pas un objet</translation>
    </message>
    <message>
        <source>group &quot;%1&quot; appears twice</source>
        <translation>le groupe «&#xa0;%1&#xa0;» apparaît deux fois</translation>
    </message>
    <message>
        <source>%1: not a readable Vemo account</source>
        <translation>%1&#xa0;: pas un compte Vemo lisible</translation>
    </message>
    <message>
        <source>%1: group file cannot be read</source>
        <translation>%1&#xa0;: le fichier de groupe ne peut pas être lu</translation>
    </message>
    <message>
        <source>%1: cannot be the name of an account</source>
        <translation>%1&#xa0;: ne peut pas être le nom d’un compte</translation>
    </message>
    <message>
        <source>%1: already exists</source>
        <translation>%1&#xa0;: existe déjà</translation>
    </message>
    <message>
        <source>%1: the folder cannot be created</source>
        <translation>%1&#xa0;: le dossier ne peut pas être créé</translation>
    </message>
    <message>
        <source>%1: the account cannot be written</source>
        <translation>%1&#xa0;: le compte ne peut pas être écrit</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is missing or not of the right type</source>
        <translation>«&#xa0;%1&#xa0;» est absent ou n’est pas du bon type</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is out of range</source>
        <translation>«&#xa0;%1&#xa0;» est hors limites</translation>
    </message>
    <message>
        <source>  (Do By %1, %2)</source>
        <translation>  (échéance %1, %2)</translation>
    </message>
    <message>
        <source>standard output cannot be written</source>
        <translation>impossible d’écrire sur la sortie standard</translation>
    </message>
    <message>
        <source>1 event or journal was skipped</source>
        <translation>1 événement ou journal a été ignoré</translation>
    </message>
    <message numerus="yes">
        <source>%n events and journals were skipped</source>
        <translation>
            <numerusform>%n événement ou journal a été ignoré</numerusform>
            <numerusform>%n événements et journaux ont été ignorés</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: is open in Vemo or in use by vemo-cli; try again once it is closed</source>
        <translation>%1&#xa0;: est ouvert dans Vemo ou utilisé par vemo-cli&#xa0;; réessayez une fois qu’il sera fermé</translation>
    </message>
    <message>
        <source>%1: cannot be read</source>
        <translation>%1&#xa0;: ne peut pas être lu</translation>
    </message>
    <message>
        <source>a temporary file cannot be written</source>
        <translation>un fichier temporaire ne peut pas être écrit</translation>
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
        <translation>usage&#xa0;: vemo-cli list FOLDER
        vemo-cli export [--format json|ical] FOLDER
        vemo-cli import [--format json|ical] FILE FOLDER   (FILE peut être - pour l’entrée standard)
        vemo-cli sync FOLDER [--url URL --user NAME] [--force] [--insecure] [--dry-run]
        vemo-cli -h | --help | --version
FOLDER est le dossier d’un compte, celui qui contient NAME.acf. JSON, le format par défaut,
garde tous les champs&#xa0;; iCalendar contient ce qu’un agenda peut afficher. sync prend le mot
de passe dans VEMO_SYNC_PASSWORD ou le demande, et retient le serveur pour la fois suivante.
</translation>
    </message>
</context>
</TS>
