// The Debian package as dpkg sees it: control fields and computed dependencies, no maintainer
// scripts, the files it installs, then its desktop entry, icons, man page and host run from an
// extracted copy. Never installed on this machine.
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';

const RACINE = fileURLToPath(new URL('../..', import.meta.url));
const produit = JSON.parse(readFileSync(join(RACINE, 'application/produit.json'), 'utf8')) as {
  nom: string;
  version: string;
  nomPaquet: string;
  identifiant: string;
};
const versionNpm = (JSON.parse(readFileSync(join(RACINE, 'package.json'), 'utf8')) as { version: string }).version;
const NOM = produit.nomPaquet;
const TAILLES_PNG = [16, 32, 48, 64, 128, 256, 512];

function lancer(commande: string, args: string[]): string {
  return execFileSync(commande, args, { encoding: 'utf8', maxBuffer: 64 << 20 });
}

let paquet = '';
let extrait = '';

beforeAll(() => {
  execFileSync('cmake', ['--build', 'build', '--target', 'package'], { cwd: RACINE, stdio: 'pipe' });
  const architecture = lancer('dpkg', ['--print-architecture']).trim();
  paquet = join(RACINE, 'build', `${NOM}_${produit.version}_${architecture}.deb`);
  extrait = mkdtempSync(join(tmpdir(), 'korvex-paquet-'));
  lancer('dpkg-deb', ['-x', paquet, extrait]);
});

afterAll(() => {
  if (extrait) rmSync(extrait, { recursive: true, force: true });
});

function champ(nom: string): string {
  return lancer('dpkg-deb', ['--field', paquet, nom]).trim();
}

describe('contrôle du paquet', () => {
  test('nom, version et architecture viennent de l’identité du produit', () => {
    expect(versionNpm).toBe(produit.version);
    expect(champ('Package')).toBe(NOM);
    expect(champ('Version')).toBe(produit.version);
    expect(champ('Architecture')).toBe(lancer('dpkg', ['--print-architecture']).trim());
    expect(champ('Description')).toMatch(/plomberie/);
  });

  test('les dépendances sont celles que dpkg-shlibdeps trouve dans l’exécutable, plus xdg-utils', () => {
    const dependances = new Map(
      champ('Depends')
        .split(',')
        .map((d) => d.trim())
        .map((d) => [d.split(/\s/)[0], d] as const),
    );
    // A version constraint is what dpkg-shlibdeps adds; a hand-written list would lack it.
    for (const bibliotheque of ['libwebkit2gtk-4.1-0', 'libgtk-3-0', 'libbrotli1', 'libc6', 'libstdc++6']) {
      expect(dependances.get(bibliotheque), bibliotheque).toMatch(/^\S+ \(>= [^)]+\)$/);
    }
    expect(dependances.get('xdg-utils')).toBe('xdg-utils');
  });

  test('aucun script de maintenance : désinstaller ne touche pas aux données de l’utilisateur', () => {
    const membres = execFileSync('tar', ['-t'], {
      input: execFileSync('dpkg-deb', ['--ctrl-tarfile', paquet]),
      encoding: 'utf8',
    })
      .split('\n')
      .map((m) => m.replace(/^\.\//, ''))
      .filter((m) => m !== '' && m !== '.');
    expect(membres.sort()).toEqual(['control', 'md5sums']);
  });

  test('les fichiers installés, à root, l’exécutable exécutable par tous', () => {
    const lignes = lancer('dpkg-deb', ['--contents', paquet]).trim().split('\n');
    const entrees = new Map(
      lignes.map((ligne) => {
        const [mode, proprietaire] = ligne.split(/\s+/);
        return [ligne.slice(ligne.indexOf('./') + 1), { mode, proprietaire }] as const;
      }),
    );
    for (const { proprietaire } of entrees.values()) expect(proprietaire).toBe('root/root');
    expect(entrees.get(`/usr/bin/${NOM}`)?.mode).toBe('-rwxr-xr-x');
    const attendus = [
      `/usr/share/applications/${NOM}.desktop`,
      `/usr/share/icons/hicolor/scalable/apps/${NOM}.svg`,
      `/usr/share/man/man1/${NOM}.1.gz`,
      ...TAILLES_PNG.map((t) => `/usr/share/icons/hicolor/${t}x${t}/apps/${NOM}.png`),
    ];
    for (const chemin of attendus) expect(entrees.get(chemin)?.mode, chemin).toBe('-rw-r--r--');
    // Nothing outside /usr: no folder of a user, no configuration file.
    for (const chemin of entrees.keys()) expect(chemin === '/' || chemin.startsWith('/usr'), chemin).toBe(true);
  });
});

describe('contenu extrait', () => {
  test('l’entrée de bureau est valide et mène à l’exécutable et aux icônes du paquet', () => {
    const fichier = join(extrait, `usr/share/applications/${NOM}.desktop`);
    const validation = spawnSync('desktop-file-validate', [fichier], { encoding: 'utf8' });
    expect(validation.stdout + validation.stderr).toBe('');
    expect(validation.status).toBe(0);
    const cles = new Map(
      readFileSync(fichier, 'utf8')
        .split('\n')
        .filter((l) => l.includes('='))
        .map((l) => [l.slice(0, l.indexOf('=')), l.slice(l.indexOf('=') + 1)] as const),
    );
    expect(cles.get('Name')).toBe(produit.nom);
    expect(cles.get('Comment')).toMatch(/devis et factures/);
    expect(cles.get('Categories')).toBe('Office;Finance;');
    expect(existsSync(join(extrait, 'usr/bin', cles.get('Exec') ?? ''))).toBe(true);
    expect(existsSync(join(extrait, `usr/share/icons/hicolor/scalable/apps/${cles.get('Icon')}.svg`))).toBe(true);
  });

  test('chaque icône PNG a la taille de son dossier ; 256, 512 et SVG sont ceux de l’application', () => {
    for (const taille of TAILLES_PNG) {
      const png = readFileSync(join(extrait, `usr/share/icons/hicolor/${taille}x${taille}/apps/${NOM}.png`));
      expect(png.subarray(1, 4).toString('latin1')).toBe('PNG');
      expect([png.readUInt32BE(16), png.readUInt32BE(20)], `${taille}`).toEqual([taille, taille]);
    }
    const publics: [string, string][] = [
      ['icon-256.png', `256x256/apps/${NOM}.png`],
      ['icon-512.png', `512x512/apps/${NOM}.png`],
      ['favicon.svg', `scalable/apps/${NOM}.svg`],
    ];
    for (const [source, installe] of publics) {
      expect(
        readFileSync(join(extrait, 'usr/share/icons/hicolor', installe)).equals(
          readFileSync(join(RACINE, 'application/public', source)),
        ),
        installe,
      ).toBe(true);
    }
  });

  test('la page de manuel se lit sans avertissement et décrit les options', () => {
    const page = join(extrait, `usr/share/man/man1/${NOM}.1.gz`);
    expect(lancer('lexgrog', [page])).toContain(`${NOM} - gestion hors ligne`);
    const rendu = spawnSync('man', ['--warnings', '-l', page], {
      encoding: 'utf8',
      env: { ...process.env, LANG: 'C.UTF-8', MANWIDTH: '80', MAN_KEEP_FORMATTING: '', PAGER: 'cat' },
    });
    expect(rendu.stderr).toBe('');
    expect(rendu.status).toBe(0);
    for (const texte of ['--help', '--version', produit.identifiant, `${produit.nom} ${produit.version}`]) {
      expect(rendu.stdout).toContain(texte);
    }
  });

  test('l’exécutable porte l’application construite dans dist/', () => {
    const script = /src="\.\/(assets\/[^"]+\.js)"/.exec(readFileSync(join(RACINE, 'dist/index.html'), 'utf8'))?.[1];
    expect(script).toBeDefined();
    const binaire = readFileSync(join(extrait, `usr/bin/${NOM}`));
    expect(binaire.includes(`/${script}`)).toBe(true);
  });

  // Without a display and with an empty home: the switches answer before the toolkit starts
  // and create no folder of the user.
  test.each([
    ['--version', (sortie: string) => expect(sortie).toBe(`${produit.nom} ${produit.version}\n`)],
    [
      '--help',
      (sortie: string) => {
        expect(sortie).toContain(`${produit.nom} ${produit.version}`);
        expect(sortie).toContain(`Utilisation : ${NOM}`);
        expect(sortie).toContain('--version');
      },
    ],
  ])('%s répond sans fenêtre', (option, verifier) => {
    const maison = mkdtempSync(join(tmpdir(), 'korvex-maison-'));
    try {
      const resultat = spawnSync(join(extrait, `usr/bin/${NOM}`), [option], {
        encoding: 'utf8',
        env: { PATH: process.env.PATH, HOME: maison, LANG: 'C.UTF-8' },
        timeout: 20_000,
      });
      expect(resultat.stderr).toBe('');
      expect(resultat.status).toBe(0);
      verifier(resultat.stdout);
      expect(readdirSync(maison)).toEqual([]);
    } finally {
      rmSync(maison, { recursive: true, force: true });
    }
  });
});
