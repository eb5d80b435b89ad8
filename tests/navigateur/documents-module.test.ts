// Documents from the module screen of the real application: the list statement in the A4
// viewer, a record sheet saved as PDF and the list as CSV through the browser's download.
import { execFileSync } from 'node:child_process';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import type { Download } from 'playwright-core';
import { applicationParTest } from './outils/application-par-test';
import { capturer, TAILLE_TELEPHONE } from './outils/navigateur';
import { chargerExemples, creerProprietaire, ouvrirModule, parId } from './outils/actions';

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
});
