// Backups and packages in Debian's Chromium, on the browser's own IndexedDB and Web Crypto:
// the file format is proved by an independent implementation (Python's cryptography).
import { readFile } from 'node:fs/promises';
import { afterEach, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { chiffrerParPython, dechiffrerParPython } from '../../application/safety/essai-python';
import { capturer } from '../../pilotage/navigateur/navigateur';
import { ouvrirBanc, type Banc } from '../../pilotage/pages/surete/banc';

declare global {
  interface Window {
    surete: {
      etat(): Promise<{ tables: Record<string, unknown[]>; structure: unknown; comptes: unknown[]; journal: number }>;
      enregistrer(table: string, valeurs: Record<string, unknown>, formation?: boolean): Promise<unknown>;
      contenu(): Promise<Record<string, unknown>>;
      paquet(): Promise<string>;
      remplirVolume(parModule: number): Promise<void>;
      retoucherTables(facon: 'vider' | 'modifier'): Promise<void>;
    };
    /** Every value the backup's progress bar took: "percent|text beside the bar". */
    vuesProgression: string[];
  }
}

const PHRASE = 'Fleuve Congo 2026 ✓';
let banc: Banc | undefined;

afterEach(async () => {
  await banc?.fermer();
  banc = undefined;
});

async function remplir(page: Page): Promise<void> {
  await page.evaluate(async () => {
    await window.surete.enregistrer('interventions_plomberie', {
      id: 'c1',
      nom_client: 'Élodie N’Kounkou',
      quantite: 3,
    });
    await window.surete.enregistrer('baremes_plomberie', { id: 'b1', designation: 'Pose | dépose' });
    await window.surete.enregistrer('caisse_plomberie', { id: 'p1', libelle_operation: 'Acompte' }, true);
  });
}

async function saisirPhraseEtValider(page: Page, phrase: string): Promise<void> {
  await page.getByTestId('input-phrase-sauvegarde').fill(phrase);
  await page.getByTestId('confirmer-sauvegarde').click();
}

describe('encrypted backup in Chromium', () => {
  it('a backup saved by the browser decrypts in Python to what the store held, key by key', async () => {
    banc = await ouvrirBanc();
    const { page } = banc;
    await remplir(page);
    await page.getByTestId('btn-exporter-sauvegarde').click();
    await page.getByTestId('input-phrase-sauvegarde').fill(PHRASE);
    await page.getByTestId('champ-phrase-confirmation').fill(PHRASE);
    await capturer(page, 'surete-dialogue-sauvegarde');
    const telechargement = page.waitForEvent('download');
    await page.getByTestId('confirmer-sauvegarde').click();
    const fichier = await telechargement;
    expect(fichier.suggestedFilename()).toMatch(/^spx-sauvegarde-\d+\.korvex\.json$/);
    await expect
      .poll(() => page.getByTestId('ligne-etat').innerText())
      .toMatch(/^Sauvegarde chiffrée AES-256-GCM créée\. /);
    await expect(page.getByTestId('modal-sauvegarde').count()).resolves.toBe(0);

    const texte = await readFile(await fichier.path(), 'utf8');
    const contenu = JSON.parse(dechiffrerParPython(texte, PHRASE)) as Record<string, unknown>;
    const etat = await page.evaluate(() => window.surete.etat());
    expect(Object.keys(contenu).slice(0, 3)).toEqual(['application', 'exporte_le', 'structure']);
    for (const [table, lignes] of Object.entries(etat.tables)) expect(contenu[table], table).toEqual(lignes);
    expect(contenu.structure).toMatchObject({ nomOrganisme: 'Plomberie du Fleuve' });
  });

  it('a backup written by Python restores through the picker and the dialog', async () => {
    banc = await ouvrirBanc();
    const { page } = banc;
    await remplir(page);
    const contenu = await page.evaluate(() => window.surete.contenu());
    const attendu = contenu.interventions_plomberie;
    const fichierPython = chiffrerParPython(
      JSON.stringify({
        ...contenu,
        interventions_plomberie: [...(attendu as unknown[]), { id: 'py1', nom_client: 'Écrit par Python' }],
      }),
      PHRASE,
    );
    await page.evaluate(() =>
      window.surete.enregistrer('interventions_plomberie', { id: 'c1', nom_client: 'Changé depuis' }),
    );

    await page.locator('input[type=file][accept="application/json,.json"]').setInputFiles({
      name: 'spx-sauvegarde-1.korvex.json',
      mimeType: 'application/json',
      buffer: Buffer.from(fichierPython),
    });
    await saisirPhraseEtValider(page, 'abcde');
    await expect
      .poll(() => page.getByRole('alert').innerText())
      .toBe('La phrase secrète doit contenir au moins 6 caractères.');
    await saisirPhraseEtValider(page, 'mauvaise phrase');
    await expect
      .poll(() => page.getByRole('alert').innerText(), { timeout: 15_000 })
      .toBe('Phrase secrète incorrecte ou fichier de sauvegarde invalide.');
    await saisirPhraseEtValider(page, PHRASE);
    const confirmation = page.getByTestId('dialogue-confirmer-restauration');
    await confirmation.waitFor({ timeout: 15_000 });
    await confirmation.getByRole('button', { name: 'Remplacer toutes les données' }).click();
    await expect
      .poll(() => page.getByTestId('ligne-etat').innerText(), { timeout: 15_000 })
      .toBe('Sauvegarde restaurée : 5 module(s), 4 fiche(s).');
    const etat = await page.evaluate(() => window.surete.etat());
    expect(etat.tables.interventions_plomberie).toEqual([
      ...(attendu as unknown[]),
      { id: 'py1', nom_client: 'Écrit par Python' },
    ]);
  });
});

/** Records each value the progress bar takes from now on, with the text drawn beside it. */
async function suivreProgression(page: Page): Promise<void> {
  await page.evaluate(() => {
    window.vuesProgression = [];
    const noter = (vue: string) => {
      if (window.vuesProgression.at(-1) !== vue) window.vuesProgression.push(vue);
    };
    new MutationObserver((changements) => {
      // Values replaced before this call are in the records; the last one is on the page.
      for (const c of changements)
        if (c.attributeName === 'aria-valuenow' && c.oldValue !== null) noter(`${c.oldValue}|`);
      const barre = document.querySelector('progress[data-testid="progression-sauvegarde"]');
      if (barre) noter(`${barre.getAttribute('aria-valuenow')}|${barre.nextElementSibling?.textContent ?? ''}`);
    }).observe(document.body, { subtree: true, childList: true, attributes: true, attributeOldValue: true });
  });
}

/** The values strictly between 0 and 100; each text drawn shows its own percent. */
async function valeursIntermediaires(page: Page, texte: string): Promise<number[]> {
  const vues = await page.evaluate(() => window.vuesProgression);
  const valeurs = [...new Set(vues.map((v) => Number(v.split('|')[0])))].filter((n) => n > 0 && n < 100);
  for (const [valeur, dessine] of vues.map((v) => v.split('|')))
    if (dessine !== '') expect(dessine).toBe(`${texte} : ${valeur} %`);
  return valeurs;
}

describe('progress of a backup of 2 000 records in Chromium', () => {
  it('the bar moves through values between 0 and 100 while exporting, then while restoring', async () => {
    banc = await ouvrirBanc();
    const { page } = banc;
    await page.evaluate(() => window.surete.remplirVolume(400));
    await suivreProgression(page);
    await page.getByTestId('btn-exporter-sauvegarde').click();
    await page.getByTestId('input-phrase-sauvegarde').fill(PHRASE);
    await page.getByTestId('champ-phrase-confirmation').fill(PHRASE);
    const telechargement = page.waitForEvent('download');
    await page.getByTestId('confirmer-sauvegarde').click();
    const fichier = await telechargement;
    await expect(page.getByTestId('modal-sauvegarde').count()).resolves.toBe(0);
    expect((await valeursIntermediaires(page, 'Lecture des fiches')).length).toBeGreaterThanOrEqual(1);
    const avant = await page.evaluate(() => window.surete.etat());

    await page.evaluate(() => window.surete.retoucherTables('vider'));
    await suivreProgression(page);
    await page.locator('input[type=file][accept="application/json,.json"]').setInputFiles(await fichier.path());
    await saisirPhraseEtValider(page, PHRASE);
    const confirmation = page.getByTestId('dialogue-confirmer-restauration');
    await confirmation.getByRole('button', { name: 'Remplacer toutes les données' }).click();
    await expect
      .poll(() => page.getByTestId('ligne-etat').innerText())
      .toBe('Sauvegarde restaurée : 5 module(s), 2000 fiche(s).');
    expect((await valeursIntermediaires(page, 'Écriture des fiches')).length).toBeGreaterThanOrEqual(2);
    expect((await page.evaluate(() => window.surete.etat())).tables).toEqual(avant.tables);
  });
});

describe('synchronisation package in Chromium', () => {
  it('a conflicting package opens the dialog; a decision writes version 3', async () => {
    banc = await ouvrirBanc();
    const { page } = banc;
    await page.evaluate(async () => {
      for (const id of ['c1', 'c2'])
        await window.surete.enregistrer('interventions_plomberie', { id, nom_client: `Départ ${id}` });
    });
    const paquet = JSON.parse(await page.evaluate(() => window.surete.paquet())) as {
      tables: Record<string, Record<string, unknown>[]>;
    };
    // The other copy edited both records once: same write count, other values.
    for (const f of paquet.tables.interventions_plomberie)
      Object.assign(f, { version_enregistrement: 2, nom_client: `Autre ${String(f.id)}` });
    await page.evaluate(async () => {
      for (const id of ['c1', 'c2'])
        await window.surete.enregistrer('interventions_plomberie', { id, nom_client: `Local ${id}` });
    });

    await page.getByTestId('input-importer-paquet-sync').setInputFiles({
      name: 'sync-spx-1.json',
      mimeType: 'application/json',
      buffer: Buffer.from(JSON.stringify(paquet, null, 2)),
    });
    await expect
      .poll(() => page.getByTestId('ligne-etat').innerText())
      .toBe('Synchronisation : 0 ajouté(s), 0 mis à jour, 0 supprimé(s), 2 conflit(s) à arbitrer.');
    const dialogue = page.getByTestId('modal-conflits-sync');
    await expect.poll(() => dialogue.getByRole('heading').innerText()).toBe('Conflit de synchronisation (2 restants)');
    await capturer(page, 'surete-dialogue-conflits');
    await page.getByTestId('conflit-garder-local').click();
    await expect.poll(() => dialogue.getByRole('heading').innerText()).toBe('Conflit de synchronisation (1 restant)');
    await expect
      .poll(() => page.getByTestId('ligne-etat').innerText())
      .toBe('Conflit résolu sur c1 (version locale conservée).');
    const etat = await page.evaluate(() => window.surete.etat());
    expect(etat.tables.interventions_plomberie[0]).toMatchObject({
      id: 'c1',
      nom_client: 'Local c1',
      version_enregistrement: 3,
    });

    // A reload forgets the pending decision; the same package raises only the undecided one.
    await page.reload();
    await page.waitForSelector('body[data-pret="1"]');
    await expect(dialogue.count()).resolves.toBe(0);
    await page.getByTestId('input-importer-paquet-sync').setInputFiles({
      name: 'sync-spx-1.json',
      mimeType: 'application/json',
      buffer: Buffer.from(JSON.stringify(paquet, null, 2)),
    });
    await expect.poll(() => dialogue.getByRole('heading').innerText()).toBe('Conflit de synchronisation (1 restant)');
    await page.getByText('Reporter').click();
    await expect(dialogue.count()).resolves.toBe(0);
  });
});

describe('audit journal in Chromium', () => {
  it('lists the latest lines and reports the chain', async () => {
    banc = await ouvrirBanc();
    const { page } = banc;
    await remplir(page);
    await page.getByTestId('nav-journal').click();
    await expect.poll(() => page.locator('[data-testid="ecran-journal"] tbody tr').count()).toBe(2);
    await page.getByTestId('btn-verifier-journal').click();
    await expect
      .poll(() => page.getByTestId('resultat-journal').innerText())
      .toBe('Chaîne SHA-256 intacte (2 entrées).');
    await capturer(page, 'surete-journal');
  });
});
