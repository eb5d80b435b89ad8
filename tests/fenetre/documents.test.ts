// A statement saved as PDF from its preview in the real desktop window: built by the PDF worker
// of the window's engine while the preview is read, saved by the host under the user's
// Documents, read back with poppler.
import { execFileSync } from 'node:child_process';
import { existsSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { fenetrePrincipale, parTestId as css } from '../../pilotage/fenetre/fenetre-principale';
import { attendre, ouvrirSession, profilTemporaire, type Profil, type Session } from '../../pilotage/fenetre/pilote';

/** A first PDF in the window's engine loads the builder: generous on a loaded machine. */
const PDF_MS = 90_000;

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

describe('les documents dans la fenêtre', () => {
  test('l’aperçu d’une liste enregistre son PDF dans Documents, en paysage puis en portrait', async () => {
    await fenetre.creerProprietaire('patron', '246810');
    await fenetre.cliquer(css('charger-exemples-accueil'));
    await fenetre.attendreTexte(css('kpi-total-fiches'), (t) => Number(t.replace(/\D/g, '')) > 0);
    await fenetre.cliquer(css('nav-module1'));
    await fenetre.cliquer(css('apercu-module1'));

    const dossier = join(profil.dossier, 'Documents', 'KORVEX Siphonix');
    const pdfs = () => (existsSync(dossier) ? readdirSync(dossier).filter((n) => n.endsWith('.pdf')) : []);
    const enregistrer = async (deja: number): Promise<string> => {
      await fenetre.cliquer(css('apercu-telecharger-pdf'));
      const nom = await attendre('le PDF enregistré', () => pdfs().sort()[deja], PDF_MS);
      return join(dossier, nom);
    };
    const lire = (outil: string, chemin: string) =>
      execFileSync(outil, [chemin, ...(outil === 'pdftotext' ? ['-'] : [])], { encoding: 'utf8' });

    const paysage = await enregistrer(0);
    expect(paysage).toMatch(/module1-landscape-\d{13}\.pdf$/);
    expect(lire('pdfinfo', paysage)).toMatch(/Page size:\s+841\.89 x 595\.28/);
    const texte = lire('pdftotext', paysage);
    expect(texte).toContain('ÉTAT — ');
    expect(texte).toMatch(/TOTAL \(\d+\)/);

    // The preview turned to portrait: the file saved is the portrait document, not the
    // landscape one built while the preview was read.
    await fenetre.cliquer(css('orientation-apercu-portrait'));
    await attendre('l’aperçu en portrait', async () =>
      (await fenetre.texteSiPresent(css('doc-page-ind'))) !== '' &&
      (await session.script<string | null>(
        `return document.querySelector('[data-testid="apercu-feuille-a4"]')?.getAttribute('data-orientation') ?? null;`,
      )) === 'portrait'
        ? true
        : undefined,
    );
    const portrait = await enregistrer(1);
    expect(portrait).toMatch(/module1-portrait-\d{13}\.pdf$/);
    expect(lire('pdfinfo', portrait)).toMatch(/Page size:\s+595\.28 x 841\.89/);
  });
});
