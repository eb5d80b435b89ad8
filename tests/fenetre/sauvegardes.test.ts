// Automatic backups in the real desktop window: turned on in the settings, written by the host
// into Documents/KORVEX Siphonix/Sauvegardes at the first start of a day when the data changed,
// opened by an independent reader with the phrase, restored from the settings' list, and a
// folder that cannot be written said on the dashboard.
import { existsSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { fenetrePrincipale, parTestId as css } from '../../pilotage/fenetre/fenetre-principale';
import { attendre, ouvrirSession, profilTemporaire, type Profil, type Session } from '../../pilotage/fenetre/pilote';
import { dechiffrerParPython } from '../../application/safety/essai-python';

const PHRASE = 'case-du-chef-de-chantier';
const NOM_BASE = 'korvex_com_korvex_siphonix';
/** Two PBKDF2 derivations of 600 000 rounds in the window's engine on a loaded machine. */
const CLE_MS = 90_000;

let profil: Profil;
let session: Session;
let fenetre: ReturnType<typeof fenetrePrincipale>;

beforeAll(async () => {
  profil = profilTemporaire();
  session = await ouvrirSession(profil.env);
  fenetre = fenetrePrincipale(session);
});

afterAll(async () => {
  await session?.fermer();
  profil?.supprimer();
});

/** Renames one client in the store itself, as an edit would, so the data differs from the last backup. */
const renommerClient = (id: string, nom: string) =>
  session.script(
    `const base = await new Promise((ok, ko) => {
       const r = indexedDB.open(arguments[0]); r.onsuccess = () => ok(r.result); r.onerror = () => ko(r.error);
     });
     try {
       await new Promise((ok, ko) => {
         const t = base.transaction('clients_plomberie', 'readwrite');
         const s = t.objectStore('clients_plomberie');
         const q = s.get(arguments[1]);
         q.onsuccess = () => s.put({ ...q.result, nom_complet: arguments[2] });
         t.oncomplete = ok; t.onerror = () => ko(t.error);
       });
     } finally { base.close(); }`,
    NOM_BASE,
    id,
    nom,
  );

/** The next start of the application on a later day: the day looked at is moved back, then the page starts again. */
const demarrerUnAutreJour = async () => {
  await session.script(
    `const cle = 'korvex-sauvegarde-auto';
     const etat = JSON.parse(localStorage.getItem(cle) ?? '{}');
     localStorage.setItem(cle, JSON.stringify({ ...etat, jour: '2000-01-01' }));
     window.korvexAvantRedemarrage = true;
     setTimeout(() => location.reload(), 0);`,
  );
  await attendre('le redémarrage de la page', async () =>
    (await session
      .script<boolean>(
        `return window.korvexAvantRedemarrage === undefined && document.querySelector('[data-testid="kpi-total-fiches"]') !== null;`,
      )
      .catch(() => false))
      ? true
      : undefined,
  );
};

/** The start's backup has looked at the day (written, or found nothing changed). */
const jourRegarde = () =>
  attendre(
    'la sauvegarde du démarrage',
    async () =>
      (await session.script<string>(
        `return JSON.parse(localStorage.getItem('korvex-sauvegarde-auto') ?? '{}').jour ?? '';`,
      )) !== '2000-01-01'
        ? true
        : undefined,
    CLE_MS,
  );

describe('les sauvegardes automatiques dans la fenêtre', () => {
  test('activées, écrites chaque jour, lues par Python, restaurées depuis la liste ; un dossier impossible est dit', async () => {
    const dossier = join(profil.dossier, 'Documents', 'KORVEX Siphonix', 'Sauvegardes');
    const sauvegardes = () =>
      existsSync(dossier)
        ? readdirSync(dossier)
            .filter((n) => /^spx-sauvegarde-auto-\d+-\d+\.korvex\.json$/.test(n))
            .sort()
        : [];

    await fenetre.creerProprietaire('patron', '246810');
    await fenetre.cliquer(css('charger-exemples-accueil'));
    await fenetre.attendreTexte(css('kpi-total-fiches'), (t) => Number(t.replace(/\D/g, '')) > 0);
    const { fiches: clients } = await fenetre.lireStore('clients_plomberie');
    const client = clients[0] as { id: string; nom_complet: string };

    await fenetre.cliquer(css('bouton-parametres'));
    await fenetre.cliquer(css('case-sauvegarde-auto'));
    await fenetre.saisir(css('phrase-sauvegarde-auto'), PHRASE);
    await fenetre.saisir(css('confirmation-sauvegarde-auto'), PHRASE);
    await fenetre.cliquer(css('btn-activer-sauvegarde-auto'));
    const premiere = await attendre('la première sauvegarde', () => sauvegardes()[0], CLE_MS);

    // The key rests in the host's data folder, owner-only, and the phrase is nowhere in it.
    const cle = join(profil.dossier, 'donnees', 'KORVEX', 'com.korvex.siphonix', 'cle_sauvegarde_auto');
    expect(statSync(cle).mode & 0o777).toBe(0o600);
    expect(readFileSync(cle, 'utf8')).not.toContain(PHRASE);

    // An independent reader opens the file with the phrase.
    const contenu = JSON.parse(dechiffrerParPython(readFileSync(join(dossier, premiere), 'utf8'), PHRASE)) as Record<
      string,
      unknown[]
    >;
    expect(contenu.clients_plomberie).toContainEqual(
      expect.objectContaining({ id: client.id, nom_complet: client.nom_complet }),
    );
    const total = [
      'interventions_plomberie',
      'baremes_plomberie',
      'stocks_plomberie',
      'clients_plomberie',
      'caisse_plomberie',
    ]
      .map((t) => contenu[t].length)
      .reduce((a, b) => a + b, 0);
    expect(premiere).toMatch(new RegExp(`-${total}\\.korvex\\.json$`));

    // A later day with nothing changed writes nothing; with a change, a second backup.
    await demarrerUnAutreJour();
    await jourRegarde();
    expect(sauvegardes()).toEqual([premiere]);
    await renommerClient(client.id, 'Client renommé après la sauvegarde');
    await demarrerUnAutreJour();
    await jourRegarde();
    // Both were written on the same real day: the rotation keeps the newer one only.
    const [deuxieme] = sauvegardes();
    expect(sauvegardes()).toHaveLength(1);
    expect(deuxieme).not.toBe(premiere);
    expect(await fenetre.texte(css('etat-sauvegarde-auto'))).toMatch(
      new RegExp(
        `^Dernière sauvegarde automatique : \\d\\d/\\d\\d/\\d{4} à \\d\\d:\\d\\d \\(${total} fiche\\(s\\)\\)\\.$`,
      ),
    );

    // Restored from the settings' list: an edit made since is undone.
    await renommerClient(client.id, 'Client modifié sans sauvegarde');
    await fenetre.cliquer(css('bouton-parametres'));
    const instant = deuxieme.match(/auto-(\d+)-/)?.[1];
    await fenetre.cliquer(css(`restaurer-auto-${instant}`));
    await fenetre.saisir(css('input-phrase-sauvegarde'), PHRASE);
    await fenetre.cliquer(css('confirmer-sauvegarde'));
    await fenetre.cliquer(`${css('dialogue-confirmer-restauration')} .korvex-bouton.danger`);
    await fenetre.attendreTexte(css('message-parametres'), (t) => t.startsWith('Sauvegarde restaurée : '));
    const apres = await fenetre.lireStore('clients_plomberie');
    expect(apres.fiches).toContainEqual(
      expect.objectContaining({ id: client.id, nom_complet: 'Client renommé après la sauvegarde' }),
    );

    // The folder cannot be made (a file stands at its name): the dashboard says so and what to do.
    rmSync(dossier, { recursive: true, force: true });
    mkdirSync(join(dossier, '..'), { recursive: true });
    writeFileSync(dossier, 'pas un dossier');
    await renommerClient(client.id, 'Client renommé encore');
    await demarrerUnAutreJour();
    const alerte = await fenetre.attendreTexte(css('etat-sauvegarde-auto'), (t) =>
      t.startsWith('Échec de la sauvegarde automatique du '),
    );
    expect(alerte).toContain('Création dossier impossible');
    expect(alerte).toContain('Le dossier Documents/KORVEX Siphonix/Sauvegardes est absent ou refuse l’écriture');
    expect(alerte).toContain('Dernière sauvegarde automatique : ');

    // The settings' data section says whether the engine may evict the store.
    await fenetre.cliquer(css('bouton-parametres'));
    expect(await fenetre.texte(css('etat-stockage-persistant'))).toMatch(/^Stockage persistant (accordé|non accordé)/);
  });
});
