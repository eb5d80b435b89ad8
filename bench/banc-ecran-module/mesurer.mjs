#!/usr/bin/env node
// Module screen at 2 000 records per module, in Debian's Chromium on 127.0.0.1:
// time to open module 1's list, keystroke to updated list, and the JS heap in use.
// Usage: npm run build && bench/ecran-module [records per module]
import { createServer } from 'node:http';
import { mkdtemp, readFile, rm, stat } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { extname, join, normalize, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { build } from 'vite';
import { chromium } from 'playwright-core';
import { CHROMIUM, DRAPEAUX_CHROMIUM, TAILLE_BUREAU } from '../../pilotage/navigateur/navigateur.ts';

const NOMBRE = Number(process.argv[2] ?? 2000);
const RACINE = fileURLToPath(new URL('../..', import.meta.url));
const DIST = join(RACINE, 'dist');
const ICI = fileURLToPath(new URL('.', import.meta.url));
const TYPES = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
};

function mediane(valeurs) {
  const triees = [...valeurs].sort((a, b) => a - b);
  return triees[Math.floor(triees.length / 2)];
}

/** dist/ at the root, the filling page under /banc/: one origin, one IndexedDB. */
function servir(banc) {
  const serveur = createServer(async (requete, reponse) => {
    const chemin = decodeURIComponent((requete.url ?? '/').split('?')[0]);
    const [dossier, relatif] = chemin.startsWith('/banc/') ? [banc, chemin.slice(6)] : [DIST, chemin.slice(1)];
    const complet = normalize(join(dossier, relatif || 'index.html'));
    if (!complet.startsWith(dossier + sep)) return reponse.writeHead(403).end();
    try {
      const fichier = (await stat(complet)).isDirectory() ? join(complet, 'index.html') : complet;
      reponse.writeHead(200, { 'Content-Type': TYPES[extname(fichier)] ?? 'application/octet-stream' });
      reponse.end(await readFile(fichier));
    } catch {
      reponse.writeHead(404).end();
    }
  });
  return new Promise((resoudre) => serveur.listen(0, '127.0.0.1', () => resoudre(serveur)));
}

const banc = await mkdtemp(join(tmpdir(), 'korvex-banc-'));
const profil = await mkdtemp(join(tmpdir(), 'korvex-banc-profil-'));
await build({
  root: ICI,
  base: '/banc/',
  logLevel: 'warn',
  build: { outDir: banc, emptyOutDir: true, target: 'es2022', rollupOptions: { input: join(ICI, 'remplir.html') } },
});
const serveur = await servir(banc);
const adresse = `http://127.0.0.1:${serveur.address().port}/`;
const contexte = await chromium.launchPersistentContext(profil, {
  executablePath: CHROMIUM,
  args: [...DRAPEAUX_CHROMIUM, '--enable-precise-memory-info'],
  headless: true,
  viewport: TAILLE_BUREAU,
  locale: 'fr-FR',
});
try {
  const page = contexte.pages()[0] ?? (await contexte.newPage());
  await page.goto(`${adresse}banc/remplir.html?n=${NOMBRE}`);
  await page.waitForFunction(() => typeof window.lignesEcrites === 'number', null, { timeout: 120_000 });

  await page.goto(adresse);
  await page.getByTestId('champ-identifiant').fill('proprietaire');
  await page.getByTestId('champ-pin').fill('246810');
  await page.getByTestId('champ-pin-confirmation').fill('246810');
  await page.getByTestId('bouton-creer-proprietaire').click();
  await page.getByTestId('kpi-total-fiches').waitFor({ timeout: 60_000 });

  // From the click on the module to the first frame drawn after its rows appear.
  const ouvertures = [];
  for (let essai = 0; essai < 7; essai++) {
    await page.getByTestId('nav-accueil').click();
    await page.getByTestId('kpi-total-fiches').waitFor();
    ouvertures.push(
      await page.evaluate(
        () =>
          new Promise((resoudre) => {
            const debut = performance.now();
            document.querySelector('[data-testid="nav-module1"]').click();
            const guetter = () => {
              if (document.querySelector('[data-testid="liste-module1"] tbody tr.korvex-ligne')) {
                requestAnimationFrame(() => setTimeout(() => resoudre(performance.now() - debut)));
              } else requestAnimationFrame(guetter);
            };
            guetter();
          }),
      ),
    );
  }

  // From each keydown in the search box to the first frame after the list was drawn again
  // (React draws a keystroke's update before the next frame).
  await page.evaluate(() => {
    window.frappes = [];
    let debut = 0;
    document.addEventListener('keydown', () => (debut = performance.now()), true);
    document.addEventListener(
      'input',
      () => {
        const t0 = debut;
        requestAnimationFrame(() => setTimeout(() => window.frappes.push(performance.now() - t0)));
      },
      true,
    );
  });
  const recherche = page.getByTestId('recherche-module1');
  await recherche.focus();
  const texte = 'mixte 12';
  for (const lettre of texte) {
    const avant = await page.evaluate(() => window.frappes.length);
    await page.keyboard.press(lettre === ' ' ? 'Space' : lettre);
    await page.waitForFunction((n) => window.frappes.length > n, avant);
  }
  for (let i = 0; i < texte.length; i++) {
    const avant = await page.evaluate(() => window.frappes.length);
    await page.keyboard.press('Backspace');
    await page.waitForFunction((n) => window.frappes.length > n, avant);
  }
  const frappes = await page.evaluate(() => window.frappes);
  const tas = await page.evaluate(() => performance.memory?.usedJSHeapSize ?? 0);

  console.log(`Écran module, ${NOMBRE} fiches par module`);
  console.log(
    `  ouverture de la liste du module 1 : médiane ${mediane(ouvertures).toFixed(0)} ms (min ${Math.min(...ouvertures).toFixed(0)}, max ${Math.max(...ouvertures).toFixed(0)}, ${ouvertures.length} essais)`,
  );
  console.log(
    `  frappe → liste à jour : médiane ${mediane(frappes).toFixed(1)} ms (max ${Math.max(...frappes).toFixed(1)}, ${frappes.length} frappes)`,
  );
  console.log(`  tas JS utilisé : ${(tas / 1048576).toFixed(1)} Mio`);
} finally {
  await contexte.close();
  serveur.closeAllConnections();
  serveur.close();
  await rm(banc, { recursive: true, force: true });
  await rm(profil, { recursive: true, force: true });
}
