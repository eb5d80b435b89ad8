// Documents from the module screen of the real application: the list statement in the A4
// viewer, a record sheet saved as PDF and the list as CSV through the browser's download.
import { execFileSync } from 'node:child_process';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import type { Download, Page } from 'playwright-core';
import { applicationParTest } from '../../pilotage/navigateur/application-par-test';
import { capturer, TAILLE_BUREAU, TAILLE_TELEPHONE } from '../../pilotage/navigateur/navigateur';
import { chargerExemples, creerProprietaire, ouvrirModule, parId } from '../../pilotage/navigateur/actions';

const ouvrir = applicationParTest();

async function garder(telechargement: Download): Promise<{ nom: string; chemin: string; dossier: string }> {
  const dossier = await mkdtemp(join(tmpdir(), 'korvex-doc-'));
  const chemin = join(dossier, telechargement.suggestedFilename());
  await telechargement.saveAs(chemin);
  return { nom: telechargement.suggestedFilename(), chemin, dossier };
}

describe('documents from the module screen', () => {
  it('previews the list statement, saves a record sheet as PDF and the list as CSV', async () => {
    const { page } = await ouvrir();
    await creerProprietaire(page);
    await chargerExemples(page);
    await ouvrirModule(page, 'module2');

    await parId(page, 'apercu-module2').click();
    const visualiseur = parId(page, 'visualiseur-a4-interne');
    await expect.poll(() => visualiseur.isVisible()).toBe(true);
    expect(await visualiseur.getAttribute('aria-label')).toMatch(/^Visualiseur PDF A4 : État — /);
    await capturer(page, 'documents-module-apercu-liste');
    // The application's back action closes the viewer and leaves the list as it was.
    await parId(page, 'fermer-apercu').click();
    await expect.poll(() => visualiseur.count()).toBe(0);
    await expect.poll(() => parId(page, 'liste-module2').isVisible()).toBe(true);

    const csv = await garder(
      await Promise.all([page.waitForEvent('download'), parId(page, 'csv-export-module2').click()]).then(([d]) => d),
    );
    try {
      const octets = await readFile(csv.chemin);
      expect([...octets.subarray(0, 3)]).toEqual([0xef, 0xbb, 0xbf]);
      const lignes = octets.subarray(3).toString('utf8').split('\r\n');
      expect(lignes.length).toBe(4);
      expect(lignes.at(-1)).not.toBe('');
    } finally {
      await rm(csv.dossier, { recursive: true, force: true });
    }

    await page.locator('tbody tr.korvex-ligne').first().getByRole('button', { name: 'Ouvrir' }).click();
    await expect.poll(() => parId(page, 'fiche-module2').isVisible()).toBe(true);
    const pdf = await garder(
      await Promise.all([page.waitForEvent('download', { timeout: 60_000 }), parId(page, 'pdf-module2').click()]).then(
        ([d]) => d,
      ),
    );
    try {
      expect(pdf.nom).toMatch(/^module2-portrait-\d+\.pdf$/);
      const infos = execFileSync('pdfinfo', [pdf.chemin], { encoding: 'utf8' });
      expect(infos).toMatch(/Page size:\s+595\.\d+ x 841\.\d+ pts \(A4\)/);
      const texte = execFileSync('pdftotext', ['-layout', pdf.chemin, '-'], { encoding: 'utf8' });
      expect(texte).toContain('Signature et cachet');
      expect(execFileSync('pdffonts', [pdf.chemin], { encoding: 'utf8' })).toContain('Roboto');
    } finally {
      await rm(pdf.dossier, { recursive: true, force: true });
    }
    // The record stays open under the message of the save.
    await expect.poll(() => parId(page, 'fiche-module2').isVisible()).toBe(true);
  });

  it('on a phone, the record sheet opens in the viewer from the row action sheet', async () => {
    const { page } = await ouvrir({ taille: TAILLE_TELEPHONE, tactile: true });
    await creerProprietaire(page);
    await chargerExemples(page);
    await ouvrirModule(page, 'module3');
    await page.locator('[data-testid^="btn-actions-ligne-"]').first().click();
    await page.locator('[data-testid^="action-pdf-ligne-"]').click();
    const visualiseur = parId(page, 'visualiseur-a4-interne');
    await expect.poll(() => visualiseur.isVisible()).toBe(true);
    await capturer(page, 'documents-module-fiche-telephone');
    await parId(page, 'doc-btn-retour').click();
    await expect.poll(() => visualiseur.count()).toBe(0);
  });

  // Screenshots kept under captures/ in both themes, looked at by hand after a change.
  async function capturerThemes(page: Page, nom: string): Promise<void> {
    for (const theme of ['clair', 'sombre']) {
      await page.evaluate((t) => document.documentElement.setAttribute('data-theme', t), theme);
      await capturer(page, `${nom}-${theme}`);
    }
  }

  it.each([
    ['bureau', TAILLE_BUREAU, false],
    ['telephone', TAILLE_TELEPHONE, true],
  ] as const)(
    'the record sheet (%s): its orientation chosen in the detail view, previewed from the record as shown; the list viewer',
    async (nom, taille, tactile) => {
      const { page } = await ouvrir({ taille, tactile });
      await creerProprietaire(page);
      await chargerExemples(page);
      await ouvrirModule(page, 'module1');
      // The wide list opens a record by its "Ouvrir" button, the phone's by a tap on a cell.
      const ligne = page.locator('tbody tr.korvex-ligne').first();
      if (tactile) await ligne.locator('td.korvex-cellule-touchable').first().click();
      else await ligne.getByRole('button', { name: 'Ouvrir' }).click();
      const fiche = parId(page, 'fiche-module1');
      await expect.poll(() => fiche.isVisible()).toBe(true);
      const titre = (await fiche.locator('h2').innerText()).replace(/^Fiche .* — /, '');

      // The selector sits between "WhatsApp" and "Aperçu", remembers the choice for record sheets.
      const boutons = await fiche
        .locator('.korvex-fiche-actions > button, .korvex-fiche-actions > [role="radiogroup"]')
        .evaluateAll((l) => l.map((e) => e.getAttribute('data-testid') ?? e.textContent));
      const position = boutons.indexOf('orientation-fiche-selecteur');
      expect(boutons[position - 1]).toBe('WhatsApp');
      expect(boutons[position + 1]).toBe('Aperçu');
      expect(await parId(page, 'orientation-fiche-selecteur').innerText()).toContain('(Recommandé : Portrait)');
      await parId(page, 'orientation-fiche-landscape').click();
      expect(await parId(page, 'orientation-fiche-landscape').getAttribute('aria-checked')).toBe('true');
      const memoire = await page.evaluate(() => JSON.parse(localStorage.getItem('korvex-doc-orientation-v1') ?? '{}'));
      expect(memoire).toMatchObject({ fiche: 'landscape', derniere: 'landscape', liste: 'landscape' });
      await capturerThemes(page, `documents-fiche-detail-${nom}`);

      await fiche.getByRole('button', { name: 'Aperçu', exact: true }).click();
      const feuille = parId(page, 'apercu-feuille-a4');
      await expect.poll(() => feuille.isVisible()).toBe(true);
      expect(await feuille.getAttribute('data-orientation')).toBe('landscape');
      expect(await feuille.innerText()).toContain(titre);
      expect(await feuille.innerText()).toContain('Réf. : ' + titre);
      await capturerThemes(page, `documents-fiche-visualiseur-${nom}`);
      await parId(page, 'doc-btn-retour').click();
      await expect.poll(() => fiche.isVisible()).toBe(true);

      // The list statement's viewer, from the list tools (behind "Outils" on phones).
      await parId(page, 'btn-fermer-vue-module').click();
      if (tactile) await parId(page, 'btn-outils-module1').click();
      await parId(page, 'apercu-module1').click();
      await expect.poll(() => feuille.isVisible()).toBe(true);
      expect(await feuille.getAttribute('data-orientation')).toBe('landscape');
      await capturerThemes(page, `documents-liste-visualiseur-${nom}`);
      await parId(page, 'fermer-apercu').click();
      await expect.poll(() => feuille.count()).toBe(0);

      // The alignment mode shows the wide list with its bar, phones included.
      if (tactile) await parId(page, 'btn-outils-module1').click();
      await parId(page, 'alignement-cellules-module1').click();
      const barre = parId(page, 'barre-alignement-cellules');
      await expect.poll(() => barre.isVisible()).toBe(true);
      expect(await barre.innerText()).toContain('Ligne 1 · N° devis / facture');
      await parId(page, 'align-h-right').click();
      const cellule = page.locator('td.korvex-cellule-choisie');
      expect(await cellule.getAttribute('data-align-h')).toBe('right');
      expect(await cellule.evaluate((td) => getComputedStyle(td).textAlign)).toBe('right');
      // Every tool closes the phone's drawer: open it again to read the count.
      if (tactile) await parId(page, 'btn-outils-module1').click();
      expect(await parId(page, 'alignement-cellules-module1').innerText()).toBe('Alignement (1)');
      if (tactile) await parId(page, 'btn-outils-module1').click();
      await capturerThemes(page, `documents-alignement-${nom}`);
    },
  );
});
