// The document components and actions in Debian's Chromium, on a test-only page.
import { execFileSync } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium, type BrowserContext, type Page } from 'playwright-core';
import { MODULES } from '../../application/engine/definitions/modules';
import { afterAll, afterEach, beforeAll, describe, expect, it } from 'vitest';
import { construireHarnais, servirHarnais, type ServeurHarnais } from '../../pilotage/pages/documents/serveur-harnais';
import { CHROMIUM, DRAPEAUX_CHROMIUM, TAILLE_BUREAU } from '../../pilotage/navigateur/navigateur';

let serveur: ServeurHarnais;
let contexte: BrowserContext | undefined;
let profil = '';

beforeAll(async () => {
  await construireHarnais();
  serveur = await servirHarnais();
}, 120_000);
afterAll(async () => {
  await serveur?.fermer();
});
afterEach(async () => {
  await contexte?.close();
  contexte = undefined;
  if (profil) await rm(profil, { recursive: true, force: true });
});

async function ouvrir(requete = ''): Promise<Page> {
  profil = await mkdtemp(join(tmpdir(), 'korvex-documents-'));
  contexte = await chromium.launchPersistentContext(profil, {
    executablePath: CHROMIUM,
    args: DRAPEAUX_CHROMIUM,
    headless: true,
    viewport: TAILLE_BUREAU,
    acceptDownloads: true,
    locale: 'fr-FR',
  });
  const page = contexte.pages()[0] ?? (await contexte.newPage());
  await page.addInitScript(() => {
    const w = window as unknown as { __ouvertures: string[] };
    w.__ouvertures = [];
    window.open = (url?: string | URL) => {
      w.__ouvertures.push(String(url));
      return null;
    };
  });
  serveur.demandes.length = 0;
  await page.goto(`${serveur.url}index.html${requete}`);
  return page;
}

const id = (page: Page, t: string) => page.getByTestId(t);

describe('documents dans le navigateur', () => {
  it('télécharge le PDF sans hôte ; le générateur est un asset à part, chargé une fois', async () => {
    const page = await ouvrir('?n=500');
    expect(serveur.demandes.some((d) => /pdfmake|Roboto|travailleur-pdf/.test(d))).toBe(false);
    const [telechargement] = await Promise.all([page.waitForEvent('download'), id(page, 'harnais-pdf-liste').click()]);
    const nom = telechargement.suggestedFilename();
    expect(nom).toMatch(/^module1-landscape-\d{13}\.pdf$/);
    await expect
      .poll(() => id(page, 'harnais-message').innerText())
      .toBe(`Fichier « ${nom} » téléchargé. (Paysage (A4 horizontal))`);
    const chemin = join(profil, nom);
    await telechargement.saveAs(chemin);
    const info = execFileSync('pdfinfo', [chemin], { encoding: 'utf8' });
    expect(info).toContain('841.89 x 595.28 pts (A4)');
    const texte = execFileSync('pdftotext', ['-layout', chemin, '-'], { encoding: 'utf8' });
    expect(texte).toContain('TOTAL (500)');
    const [second] = await Promise.all([page.waitForEvent('download'), id(page, 'harnais-pdf-liste').click()]);
    await second.path();
    // Built by the PDF worker, which fetched the builder and each font file once.
    expect(serveur.demandes.filter((d) => /travailleur-pdf/.test(d))).toHaveLength(1);
    expect(serveur.demandes.filter((d) => /pdfmake/.test(d))).toHaveLength(1);
    for (const face of ['Regular', 'Medium', 'Italic', 'MediumItalic']) {
      expect(serveur.demandes.filter((d) => new RegExp(`/Roboto-${face}-[^/]*\\.ttf$`).test(d))).toHaveLength(1);
    }
  });

  it('le visualiseur ouvert fait charger le générateur avant la demande ; son PDF garde les accents', async () => {
    const page = await ouvrir('?n=30');
    await id(page, 'apercu-module1').click();
    await expect.poll(() => serveur.demandes.filter((d) => /pdfmake|Roboto-Regular/.test(d)).length).toBe(2);
    const telecharger = async () => {
      const [telechargement] = await Promise.all([
        page.waitForEvent('download'),
        id(page, 'apercu-telecharger-pdf').click(),
      ]);
      const chemin = join(profil, telechargement.suggestedFilename());
      await telechargement.saveAs(chemin);
      return chemin;
    };
    const chemin = await telecharger();
    const texte = execFileSync('pdftotext', ['-layout', chemin, '-'], { encoding: 'utf8' });
    expect(texte).toContain('TOTAL (30)');
    expect(texte).toContain('Plomberie Mbemba & Fils');
    expect(texte).toContain('ÉTAT — FACTURES CHANTIERS');
    expect(execFileSync('pdfinfo', [chemin], { encoding: 'utf8' })).toMatch(/Page size:\s+841\.89 x 595\.28/);
    // The document built while the viewer was read is the landscape one: once the orientation
    // changes, the PDF saved is the portrait document, not that earlier build.
    await id(page, 'orientation-apercu-portrait').click();
    await expect.poll(() => id(page, 'apercu-feuille-a4').getAttribute('data-orientation')).toBe('portrait');
    const portrait = await telecharger();
    expect(portrait).toMatch(/module1-portrait-\d{13}\.pdf$/);
    expect(execFileSync('pdfinfo', [portrait], { encoding: 'utf8' })).toMatch(/Page size:\s+595\.28 x 841\.89/);
    expect(serveur.demandes.filter((d) => /pdfmake/.test(d))).toHaveLength(1);
  });

  it('visualiseur : pages de 10 et 7 en paysage, zoom borné, retour à la page 1 au changement d’orientation, mémorisé', async () => {
    const page = await ouvrir('?n=17');
    await id(page, 'apercu-module1').click();
    const visualiseur = id(page, 'visualiseur-a4-interne');
    await expect
      .poll(() => visualiseur.getAttribute('aria-label'))
      .toBe('Visualiseur PDF A4 : État — Factures chantiers, dépannages fuites et encaissements');
    expect(await id(page, 'doc-page-ind').innerText()).toBe('Page 1 / 2');
    expect(await id(page, 'apercu-feuille-a4').locator('tbody tr').count()).toBe(10);
    await id(page, 'doc-page-suiv').click();
    expect(await id(page, 'doc-page-ind').innerText()).toBe('Page 2 / 2');
    expect(await id(page, 'apercu-feuille-a4').locator('tbody tr').count()).toBe(8); // 7 rows and the totals row
    expect(await id(page, 'apercu-feuille-a4').innerText()).toContain('Signature et cachet');
    expect(await id(page, 'doc-page-suiv').isDisabled()).toBe(true);
    await id(page, 'orientation-apercu-portrait').click();
    await expect.poll(() => id(page, 'doc-page-ind').innerText()).toBe('Page 1 / 2');
    expect(await id(page, 'apercu-feuille-a4').getAttribute('data-orientation')).toBe('portrait');
    expect(await id(page, 'apercu-feuille-a4').locator('tbody tr').count()).toBe(16);
    expect(await page.evaluate(() => localStorage.getItem('korvex-doc-orientation-v1'))).toContain(
      '"liste":"portrait"',
    );
    for (let i = 0; i < 12; i += 1) await id(page, 'doc-zoom-moins').click();
    expect(await id(page, 'doc-zoom-pct').innerText()).toBe('20 %');
    for (let i = 0; i < 20; i += 1) await id(page, 'doc-zoom-plus').click();
    expect(await id(page, 'doc-zoom-pct').innerText()).toBe('200 %');
    await id(page, 'doc-zoom-fit').click();
    await expect.poll(() => id(page, 'doc-zoom-pct').innerText()).not.toBe('200 %');
    await page.keyboard.press('Escape');
    await expect.poll(() => visualiseur.count()).toBe(0);
  });

  it('« Partager » d’une liste d’une seule fiche envoie le récapitulatif WhatsApp', async () => {
    const page = await ouvrir();
    await id(page, 'harnais-liste-une').click();
    await id(page, 'apercu-partager').click();
    await expect
      .poll(() => page.evaluate(() => (window as unknown as { __ouvertures: string[] }).__ouvertures))
      .toHaveLength(1);
    const [url] = await page.evaluate(() => (window as unknown as { __ouvertures: string[] }).__ouvertures);
    // A job site holds no telephone: no number, so WhatsApp asks whom to send it to.
    expect(url).toMatch(/^https:\/\/wa\.me\/\?text=/);
    const texte = decodeURIComponent(url.split('?text=')[1]);
    expect(texte.split('\n')[0]).toBe('*Plomberie Mbemba & Fils — Chantier plomberie*');
    expect(texte).toContain(`- ${MODULES[0].champs[0].libelle} : `);
    await expect
      .poll(() => id(page, 'barre-doc-inferieure').innerText())
      .toContain('WhatsApp ouvert avec le récapitulatif de la fiche.');
  });

  it('la page d’impression écrit un titre avec & et chevrons tel quel et demande l’impression', async () => {
    const titre = 'Devis <A&B> "test"';
    const page = await ouvrir(`?titre=${encodeURIComponent(titre)}`);
    await id(page, 'harnais-imprimer').click();
    const cadre = page.frameLocator('[data-testid="cadre-impression"]');
    await expect.poll(() => cadre.locator('h1').textContent()).toBe(titre);
    expect(
      await page
        .locator('[data-testid="cadre-impression"]')
        .evaluate((f: HTMLIFrameElement) => f.contentDocument?.title),
    ).toBe(titre);
    await expect
      .poll(() => id(page, 'harnais-message').innerText())
      .toBe("Aperçu d'impression A4 envoyé vers l'imprimante. (Paysage (A4 horizontal))");
  });
});
