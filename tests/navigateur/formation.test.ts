// The training course in Chromium as a new learner goes through it: training mode on fictitious
// records, two evaluations, the certificate downloaded and read back; then the three screens of
// training and help at both sizes and in both themes, captured for a look.
import { execFileSync } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { MODULES } from '../../application/engine/definitions';
import {
  attendreVisible,
  champ,
  changerTheme,
  chargerExemples,
  creerProprietaire,
  ouvrirModule,
  parId,
} from '../../pilotage/navigateur/actions';
import { applicationParTest } from '../../pilotage/navigateur/application-par-test';
import { capturer, TAILLE_TELEPHONE } from '../../pilotage/navigateur/navigateur';

const ouvrir = applicationParTest();
const CONTACTS = MODULES.find((m) => m.id === 'module4')!;
const BAREMES = MODULES.find((m) => m.id === 'module2')!;

/** Opens a tool screen from the side bar, or from the modules drawer on a phone. */
async function ouvrirOutil(page: Page, vue: 'formation' | 'aide' | 'apropos'): Promise<void> {
  const lateral = parId(page, `nav-${vue}`);
  if (await lateral.isVisible()) {
    await lateral.click();
  } else {
    await parId(page, 'bouton-menu-mobile').click();
    await parId(page, 'drawer-modules').getByTestId(`drawer-${vue}`).click();
  }
  await attendreVisible(parId(page, `ecran-${vue}`));
}

async function creerContactFictif(page: Page, nom: string): Promise<void> {
  await parId(page, `ajouter-${CONTACTS.id}`).click();
  const textes: Record<string, string> = { nom_complet: nom, telephone: '+242 06 123 45 67' };
  for (const c of CONTACTS.champs.filter((x) => x.obligatoire)) {
    const cible = champ(page, c.cle);
    if ((await cible.evaluate((e) => e.tagName)) === 'SELECT') {
      if ((await cible.inputValue()) === '') await cible.selectOption({ index: 1 });
    } else {
      await cible.fill(textes[c.cle] ?? `Fictif ${c.cle}`);
    }
  }
  await parId(page, 'bouton-enregistrer').click();
  await attendreVisible(page.getByRole('cell', { name: nom }).first());
}

/** Answers the open evaluation: `justes` says, question by question, whether to pick the right option. */
async function repondre(page: Page, justes: readonly boolean[]): Promise<void> {
  const quiz = parId(page, 'quiz-formation');
  await attendreVisible(quiz);
  // Right options, counted from 0: q1 first, q2 and q3 second, q4 first, q5 second.
  const correctes = [0, 1, 1, 0, 1];
  for (const [i, juste] of justes.entries()) {
    const choix = juste ? correctes[i] : (correctes[i] + 1) % 3;
    await quiz.locator('fieldset').nth(i).getByRole('radio').nth(choix).check();
  }
  await parId(page, 'soumettre-quiz-formation').click();
  await expect.poll(() => quiz.count()).toBe(0);
}

const carte = (page: Page, moduleId: string) => parId(page, `formation-${moduleId}`);
const aplatir = (texte: string) => texte.replace(/\s+/g, ' ');

describe('the training course', () => {
  it('takes a new learner through one unit, two evaluations and the certificate', async () => {
    const { page } = await ouvrir();
    await creerProprietaire(page, 'awa');
    await ouvrirOutil(page, 'formation');
    const ligne = await parId(page, 'ecran-formation').locator('.korvex-formation-progression').innerText();
    const apprenant = /^Apprenant : (.+) · Progression/.exec(ligne)![1];
    expect(ligne).toBe(
      `Apprenant : ${apprenant} · Progression : 0 module(s) réussi(s) sur 5 (seuil de réussite : 14/20).`,
    );
    expect(await carte(page, CONTACTS.id).innerText()).toContain('À commencer');

    // Training mode: the banner, an empty list, two fictitious contacts, one deleted again.
    await carte(page, CONTACTS.id).getByRole('button', { name: "S'entraîner en mode formation" }).click();
    await expect
      .poll(() => parId(page, 'banniere-mode-formation').innerText())
      .toContain('Mode formation — Données fictives isolées');
    await attendreVisible(parId(page, `module-${CONTACTS.id}`));
    await expect.poll(() => page.locator('tbody tr.korvex-ligne').count()).toBe(0);
    await creerContactFictif(page, 'Apprenti Un');
    await creerContactFictif(page, 'Apprenti Deux');
    await expect.poll(() => page.locator('tbody tr.korvex-ligne').count()).toBe(2);
    await page
      .locator('tbody tr.korvex-ligne', { hasText: 'Apprenti Deux' })
      .getByRole('checkbox', { name: /^Sélectionner/ })
      .check();
    await page.getByRole('button', { name: /^Supprimer/ }).click();
    await parId(page, 'confirmer-suppression').click();
    await expect.poll(() => page.locator('tbody tr.korvex-ligne').count()).toBe(1);

    // Leaving it: no real record anywhere, so the dashboard still offers the examples; they load
    // in full beside the training record and the real list shows only them.
    await parId(page, 'banniere-mode-formation').getByRole('button', { name: 'Revenir au mode opérationnel' }).click();
    await expect.poll(() => parId(page, 'banniere-mode-formation').count()).toBe(0);
    await expect.poll(() => page.locator('tbody tr.korvex-ligne').count()).toBe(0);
    await parId(page, 'nav-accueil').click();
    await expect
      .poll(() => parId(page, 'kpi-total-fiches').locator('.korvex-accueil-carte-valeur').innerText())
      .toBe('0');
    await chargerExemples(page);
    await expect.poll(() => parId(page, `acces-${CONTACTS.id}`).locator('.korvex-compteur').innerText()).toBe('3');
    await ouvrirModule(page, CONTACTS.id);
    await expect.poll(() => page.locator('tbody tr.korvex-ligne').count()).toBe(3);
    expect(await page.getByRole('cell', { name: 'Apprenti Un' }).count()).toBe(0);

    await ouvrirOutil(page, 'formation');
    expect(await carte(page, CONTACTS.id).innerText()).toContain("Fiches d'entraînement créées : 1");

    // 16/20 passes, 12/20 does not.
    await parId(page, `evaluer-${CONTACTS.id}`).click();
    await repondre(page, [true, true, true, true, false]);
    await expect
      .poll(() => parId(page, 'ecran-formation').innerText())
      .toContain(
        `Évaluation réussie pour « ${CONTACTS.nom} » : 16/20 (4/5 bonnes réponses). Certificat officiel débloqué !`,
      );
    expect(await carte(page, CONTACTS.id).innerText()).toContain('Réussi');
    expect(await carte(page, CONTACTS.id).innerText()).toContain('Note : 16/20');

    await parId(page, `evaluer-${BAREMES.id}`).click();
    await repondre(page, [true, false, true, false, true]);
    await expect
      .poll(() => parId(page, 'ecran-formation').innerText())
      .toContain('Note obtenue : 12/20 (3/5). Le seuil requis est de 14/20 — relisez le guide et réessayez.');
    expect(await carte(page, BAREMES.id).innerText()).toContain('À reprendre');
    expect(await parId(page, `certificat-${BAREMES.id}`).count()).toBe(0);
    expect(await parId(page, 'ecran-formation').locator('.korvex-formation-progression').innerText()).toContain(
      'Progression : 1 module(s) réussi(s) sur 5',
    );

    // The certificate, through the browser's download, read back with poppler.
    await parId(page, `certificat-${CONTACTS.id}`).click();
    const dialogue = page.getByRole('dialog', { name: 'Titre officiel KORVEX' });
    await attendreVisible(dialogue);
    const [telechargement] = await Promise.all([
      page.waitForEvent('download', { timeout: 60_000 }),
      parId(page, 'telecharger-titre-pdf').click(),
    ]);
    const nom = telechargement.suggestedFilename();
    expect(nom).toMatch(/^Certificat-KORVEX-CERT-SPX-MODULE4-\d{4}\.pdf$/);
    // The saving message of the browser's download reaches the training screen's banner.
    await expect.poll(() => parId(page, 'message-formation').innerText()).toContain(`Fichier « ${nom} » téléchargé.`);
    const dossier = await mkdtemp(join(tmpdir(), 'korvex-titre-'));
    try {
      const chemin = join(dossier, nom);
      await telechargement.saveAs(chemin);
      const infos = execFileSync('pdfinfo', [chemin], { encoding: 'utf8' });
      expect(infos).toMatch(/Page size:\s+595\.\d+ x 841\.\d+ pts \(A4\)/);
      expect(infos).toMatch(/Pages:\s+1\n/);
      expect(infos).toMatch(/Page rot:\s+0\n/);
      // Every font is an embedded Roboto: the columns after the encoding are emb, sub, uni.
      const polices = execFileSync('pdffonts', [chemin], { encoding: 'utf8' }).trim().split('\n').slice(2);
      expect(polices.length).toBeGreaterThan(0);
      for (const police of polices) expect(police).toMatch(/^[A-Z]{6}\+Roboto-\S+\s.*Identity-H\s+yes\s/);
      const texte = aplatir(execFileSync('pdftotext', ['-layout', chemin, '-'], { encoding: 'utf8' }));
      const aujourdhui = new Intl.DateTimeFormat('fr-FR', { timeZone: 'Africa/Brazzaville' }).format(new Date());
      const reference = nom.slice('Certificat-KORVEX-'.length, -'.pdf'.length);
      for (const attendu of [
        'CERTIFICAT OFFICIEL DE RÉUSSITE DE MODULE',
        'Décerné à',
        apprenant,
        `Réf. : ${reference}`,
        `Réussite : ${aujourdhui}`,
        `Délivré le : ${aujourdhui}`,
        'Application métier',
        'KORVEX Siphonix (v1.0.1)',
        'Module validé',
        `${CONTACTS.nom} — Note 16/20`,
        'Date de réussite / Date de délivrance',
        `${aujourdhui} / ${aujourdhui}`,
        `Fait à Brazzaville, le ${aujourdhui}`,
        'POUR KORVEX',
        'Le Manager',
        `Réf. ${reference} · Page 1 / 1`,
      ]) {
        expect([attendu, texte.includes(attendu)]).toEqual([attendu, true]);
      }
      // The statement wraps over several lines: read it word by word.
      const declaration =
        `KORVEX certifie que ${apprenant} a réussi avec succès le module « ${CONTACTS.nom} » de la formation ` +
        `officielle à l'utilisation de KORVEX Siphonix, avec la note vérifiée de 16/20 (seuil requis : 14/20).`;
      expect(texte.replace(/ /g, '')).toContain(declaration.replace(/ /g, ''));
    } finally {
      await rm(dossier, { recursive: true, force: true });
    }
  });
});

describe('the training and help screens, captured', () => {
  for (const [taille, options] of [
    ['bureau', {}],
    ['telephone', { taille: TAILLE_TELEPHONE, tactile: true }],
  ] as const) {
    it(`fit a ${taille === 'bureau' ? '1280×800' : '390×844'} screen in both themes`, async () => {
      const { page } = await ouvrir(options);
      await creerProprietaire(page);
      for (const theme of ['clair', 'sombre'] as const) {
        await changerTheme(page, theme);
        const verifierEtCapturer = async (nom: string) => {
          // Nothing may stick out sideways on any width.
          const largeurs = await page.evaluate(() => [
            document.documentElement.scrollWidth,
            document.documentElement.clientWidth,
          ]);
          expect([nom, largeurs[0]]).toEqual([nom, largeurs[1]]);
          await capturer(page, `formation-${taille}-${theme}-${nom}`);
        };
        for (const vue of ['formation', 'aide', 'apropos'] as const) {
          await ouvrirOutil(page, vue);
          await verifierEtCapturer(vue);
        }
        // Below the first view: a module's help topic, the evaluation form and the title dialog.
        await ouvrirOutil(page, 'aide');
        await parId(page, 'ecran-aide')
          .getByRole('button', { name: CONTACTS.nomCourt ?? CONTACTS.nom })
          .click();
        await attendreVisible(page.getByRole('heading', { name: `Module : ${CONTACTS.nom}` }));
        await verifierEtCapturer('aide-module');
        await ouvrirOutil(page, 'formation');
        await parId(page, `evaluer-${CONTACTS.id}`).click();
        await attendreVisible(parId(page, 'quiz-formation'));
        await verifierEtCapturer('quiz');
        await repondre(page, [true, true, true, true, true]);
        await parId(page, `certificat-${CONTACTS.id}`).click();
        const dialogue = page.getByRole('dialog', { name: 'Titre officiel KORVEX' });
        await attendreVisible(dialogue);
        await verifierEtCapturer('certificat');
        await dialogue.getByRole('button', { name: 'Fermer' }).click();
      }
    });
  }
});
