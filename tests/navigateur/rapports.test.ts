// The reports screen in Chromium with the examples loaded: each section's figures, a figure
// opening its list, the WhatsApp reminder, the A4 statement read back by poppler, axe-core and
// screenshots at both sizes in both themes.
import { execFileSync } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Download, Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import {
  attendreVisible,
  changerTheme,
  chargerExemples,
  creerProprietaire,
  parId,
} from '../../pilotage/navigateur/actions';
import { applicationParTest } from '../../pilotage/navigateur/application-par-test';
import { decrireViolations, violationsGraves, type Violation } from '../../pilotage/navigateur/axe';
import { capturer, TAILLE_TELEPHONE } from '../../pilotage/navigateur/navigateur';

const ouvrir = applicationParTest();

// Kept as the accessibility suite keeps it: the phone header's button shows "Modules" but is
// named "Menu principal", the name the drawer it opens also carries.
const admise = (v: Violation) => v.regle === 'label-content-name-mismatch' && v.cible === '.korvex-bouton-menu';

/** The examples are dated in 2026: that year shows them whatever today's date. */
async function ouvrirRapports2026(page: Page, par: 'carte' | 'plus' = 'carte', capture?: string): Promise<void> {
  await creerProprietaire(page);
  await chargerExemples(page);
  await expect.poll(() => parId(page, 'kpi-reste-a-encaisser').innerText()).toContain('285 000 FCFA');
  if (capture !== undefined) await capturer(page, capture);
  if (par === 'carte') {
    await parId(page, 'kpi-reste-a-encaisser').click();
  } else {
    await parId(page, 'btn-nav-plus').click();
    await parId(page, 'drawer-plus').getByTestId('plus-rapports').click();
  }
  await attendreVisible(parId(page, 'ecran-rapports'));
  await parId(page, 'choix-periode-rapports').selectOption('annee-2026');
  await expect.poll(() => parId(page, 'rapports-periode').innerText()).toBe('Période : Année 2026');
}

const lignes = (page: Page, testId: string) =>
  parId(page, testId)
    .getByTestId('ligne-rapport')
    .evaluateAll((tr) => tr.map((l) => (l as HTMLElement).innerText.replace(/\s+/g, ' ').trim()));

async function aucunDefilementLateral(page: Page): Promise<void> {
  expect(await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth)).toBe(
    0,
  );
}

/** The downloaded PDF as poppler reads it: text, page size, raster images. */
async function lirePdf(telechargement: Download) {
  const dossier = await mkdtemp(join(tmpdir(), 'korvex-rapports-'));
  try {
    const chemin = join(dossier, telechargement.suggestedFilename());
    await telechargement.saveAs(chemin);
    return {
      texte: execFileSync('pdftotext', ['-layout', chemin, '-'], { encoding: 'utf8' }),
      infos: execFileSync('pdfinfo', [chemin], { encoding: 'utf8' }),
      images: execFileSync('pdfimages', ['-list', chemin], { encoding: 'utf8' }).split('\n').slice(2).filter(Boolean),
    };
  } finally {
    await rm(dossier, { recursive: true, force: true });
  }
}

describe('rapports', () => {
  it('bureau : chiffres de chaque section, liste ouverte, relance WhatsApp et relevé PDF A4', async () => {
    const { page } = await ouvrir();
    await ouvrirRapports2026(page);

    const tresorerie = await lignes(page, 'table-rapport-tresorerie');
    expect(tresorerie).toHaveLength(12);
    expect(tresorerie[0]).toBe('Janvier 2026 0 FCFA 0 FCFA 0 FCFA 0 FCFA');
    expect(tresorerie[10]).toBe('Novembre 2026 155 000 FCFA 92 000 FCFA 63 000 FCFA 63 000 FCFA');
    expect(tresorerie[11]).toBe('Décembre 2026 0 FCFA 0 FCFA 0 FCFA 63 000 FCFA');
    expect((await lignes(page, 'table-rapport-chiffre-affaires'))[10]).toBe(
      'Novembre 2026 740 000 FCFA 455 000 FCFA 285 000 FCFA',
    );
    const reste = await lignes(page, 'liste-reste-a-encaisser');
    expect(reste).toHaveLength(2);
    expect(reste[0]).toMatch(/^.+ \(Villa R\+1 — Djiri\) 220 000 FCFA 1 Relancer$/);
    expect(reste[1]).toBe('Résidence Les Palmiers (Toiture terrasse) 65 000 FCFA 1 Relancer');
    expect(await lignes(page, 'liste-stock-alerte')).toEqual([
      "Vannes d'Arrêt Quart de Tour Laiton Ø 20/27 + Flexibles Inox 4 8 5",
    ]);
    expect(await lignes(page, 'table-rapport-chantiers-statut')).toEqual([
      'Devis validé / Tranchées 0',
      'Pose tuyauterie en cours 1',
      'Pose sanitaires & test pression 1',
      'Testé étanche, Livré & Soldé 1',
    ]);
    expect(await parId(page, 'ecran-rapports').locator('figure[role="img"] svg').count()).toBe(2);

    // The reminder goes to the contact bearing the client's name.
    await page.evaluate(() => {
      const w = window as unknown as { __ouvertures: string[] };
      w.__ouvertures = [];
      window.open = (url?: string | URL) => {
        w.__ouvertures.push(String(url));
        return null;
      };
    });
    await parId(page, 'liste-reste-a-encaisser').getByTestId('relancer-client').first().click();
    await expect
      .poll(() => page.evaluate(() => (window as unknown as { __ouvertures: string[] }).__ouvertures))
      .toHaveLength(1);
    const [lien] = await page.evaluate(() => (window as unknown as { __ouvertures: string[] }).__ouvertures);
    expect(lien).toMatch(/^https:\/\/wa\.me\/242066142783\?text=/);
    const message = decodeURIComponent(lien.split('?text=')[1]);
    expect(message).toContain('220 000 FCFA');
    expect(message).toContain('Mon Entreprise');

    // The statement, read back by poppler: A4, the organisation, the totals, charts as vectors.
    const [telechargement] = await Promise.all([
      page.waitForEvent('download', { timeout: 60_000 }),
      parId(page, 'rapports-exporter-pdf').click(),
    ]);
    const pdf = await lirePdf(telechargement);
    expect(pdf.infos).toMatch(/Page size:\s+595\.\d+ x 841\.\d+ pts \(A4\)/);
    const texte = pdf.texte.replace(/[ \t]+/g, ' ');
    for (const attendu of [
      'Mon Entreprise',
      'RELEVÉ DES RAPPORTS — ANNÉE 2026',
      'Novembre 2026 155 000 FCFA 92 000 FCFA 63 000 FCFA 63 000 FCFA',
      'Total 155 000 FCFA 92 000 FCFA 63 000 FCFA',
      'Total 740 000 FCFA 455 000 FCFA 285 000 FCFA',
      'Total 285 000 FCFA 2',
      'Stock en alerte',
      'Chantiers par statut',
    ]) {
      expect(texte).toContain(attendu);
    }
    // The charts' legends and axes are text in the PDF, and no chart is a picture.
    expect(texte).toMatch(/Entrées\s+Sorties/);
    expect(texte).toContain('150 k');
    expect(pdf.images).toEqual([]);

    // Printing writes the same statement into the print frame.
    await parId(page, 'rapports-imprimer').click();
    const cadre = page.frameLocator('[data-testid="cadre-impression"]');
    await expect.poll(() => cadre.locator('section.section h2').allInnerTexts()).toHaveLength(5);
    expect(await cadre.locator('section.section svg').count()).toBe(2);

    // A figure opens the module's list on the records behind it.
    await parId(page, 'table-rapport-tresorerie')
      .getByRole('button', { name: 'Sorties Novembre 2026 : 92 000 FCFA, voir les fiches' })
      .click();
    await attendreVisible(parId(page, 'liste-module5'));
    await expect.poll(() => parId(page, 'liste-module5').locator('tbody tr.korvex-ligne').count()).toBe(3);
  });

  it('accessibilité et captures : bureau et téléphone, thèmes clair et sombre', async () => {
    for (const taille of ['bureau', 'telephone'] as const) {
      const { page } = taille === 'bureau' ? await ouvrir() : await ouvrir({ taille: TAILLE_TELEPHONE, tactile: true });
      // The phone reaches the screen through its "Plus" sheet.
      await ouvrirRapports2026(page, taille === 'bureau' ? 'carte' : 'plus', `rapports-accueil-${taille}`);
      const violations: Violation[] = [];
      for (const theme of ['clair', 'sombre'] as const) {
        await changerTheme(page, theme);
        await page.evaluate(() => Promise.all(document.getAnimations().map((a) => a.finished.catch(() => undefined))));
        violations.push(...(await violationsGraves(page, `rapports ${taille} ${theme}`)).filter((v) => !admise(v)));
        await aucunDefilementLateral(page);
        await capturer(page, `rapports-${taille}-${theme}`);
        await parId(page, 'section-reste-a-encaisser').scrollIntoViewIfNeeded();
        await capturer(page, `rapports-${taille}-${theme}-reste`);
        await page.evaluate(() => window.scrollTo(0, 0));
      }
      expect(violations, decrireViolations(violations)).toEqual([]);
    }
  });
});
