// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { enregistrerFichier, nomDossierApplication, partagerFichier } from './fichiers';
import { NOM_PONT_INTERNE } from './pont';

const portee = globalThis as Record<string, unknown>;

function installerPont(invoke: (commande: string, args?: Record<string, unknown>) => Promise<unknown>) {
  const espion = vi.fn(invoke);
  portee[NOM_PONT_INTERNE] = { invoke: espion };
  return espion;
}

function lireOctets(objet: Blob): Promise<number[]> {
  return new Promise((resoudre, rejeter) => {
    const lecteur = new FileReader();
    lecteur.onload = () => resoudre([...new Uint8Array(lecteur.result as ArrayBuffer)]);
    lecteur.onerror = () => rejeter(lecteur.error);
    lecteur.readAsArrayBuffer(objet);
  });
}

afterEach(() => {
  delete portee[NOM_PONT_INTERNE];
  vi.restoreAllMocks();
  vi.useRealTimers();
});

describe('nom du dossier', () => {
  it.each([
    ['KORVEX Siphonix', 'KORVEX Siphonix'],
    ['Société Étoile', 'Societe Etoile'],
    ['  Plomberie/Sanitaire & Fils  ', 'PlomberieSanitaire  Fils'],
    ['Ça_va-bien', 'Ca_va-bien'],
    ['!!!', 'KORVEX'],
    ['', 'KORVEX'],
  ])('%s → %s', (nom, attendu) => {
    expect(nomDossierApplication(nom)).toBe(attendu);
  });

  it('prend le nom du produit par défaut', () => {
    expect(nomDossierApplication()).toBe('KORVEX Siphonix');
  });
});

describe('avec le pont', () => {
  it("enregistre par l'hôte et rapporte le chemin", async () => {
    const invoke = installerPont(async () => '/home/a/Documents/KORVEX Siphonix/liste.csv');
    const resultat = await enregistrerFichier('liste.csv', 'text/csv;charset=utf-8', 'QUJD', true);
    expect(invoke).toHaveBeenCalledWith('enregistrer_fichier_local', {
      dossierApp: 'KORVEX Siphonix',
      nomFichier: 'liste.csv',
      contenuBase64: 'QUJD',
      ouvrirApres: true,
    });
    expect(resultat).toEqual({
      ok: true,
      valeur: '/home/a/Documents/KORVEX Siphonix/liste.csv',
      message: 'Fichier enregistré dans : /home/a/Documents/KORVEX Siphonix/liste.csv',
    });
  });

  it.each([
    { cas: 'une Error', rejet: new Error('Caractère base64 invalide') },
    { cas: 'un texte', rejet: 'Caractère base64 invalide' },
  ])("transforme un refus de l'hôte ($cas) en message", async ({ rejet }) => {
    installerPont(() => Promise.reject(rejet));
    expect(await enregistrerFichier('a.pdf', 'application/pdf', 'QU-D')).toEqual({
      ok: false,
      message: "Échec d'enregistrement Windows : Caractère base64 invalide",
    });
  });

  it('partage sans ouvrir', async () => {
    const invoke = installerPont(async () => '/d/KORVEX Siphonix/a.pdf');
    const resultat = await partagerFichier('a.pdf', 'application/pdf', 'QUJD', 'Devis');
    expect(invoke.mock.calls[0][1]).toMatchObject({ ouvrirApres: false });
    expect(resultat.message).toBe('Fichier prêt à partager : /d/KORVEX Siphonix/a.pdf');
  });

  it('partage en nommant le fichier quand aucun chemin ne revient', async () => {
    installerPont(async () => '');
    expect((await partagerFichier('a.pdf', 'application/pdf', 'QUJD')).message).toBe('Fichier prêt à partager : a.pdf');
  });

  it("rapporte l'échec du partage tel que l'enregistrement l'a dit", async () => {
    installerPont(() => Promise.reject(new Error('Écriture fichier impossible : No space left on device')));
    expect(await partagerFichier('a.pdf', 'application/pdf', 'QUJD')).toEqual({
      ok: false,
      message: "Échec d'enregistrement Windows : Écriture fichier impossible : No space left on device",
    });
  });
});

describe('sans le pont : téléchargement du navigateur', () => {
  let objets: Blob[];
  let clics: { download: string; href: string; dansLaPage: boolean }[];

  beforeEach(() => {
    // Only the release timer is faked: the blob is still read the real way.
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    objets = [];
    clics = [];
    URL.createObjectURL = vi.fn((objet: Blob) => {
      objets.push(objet);
      return `blob:essai/${objets.length}`;
    });
    URL.revokeObjectURL = vi.fn();
    vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (this: HTMLAnchorElement) {
      clics.push({ download: this.download, href: this.href, dansLaPage: document.body.contains(this) });
    });
  });

  it('télécharge les octets sous leur nom puis libère l’adresse', async () => {
    const resultat = await enregistrerFichier('liste.csv', 'text/csv;charset=utf-8', 'QUJD');
    expect(resultat).toEqual({ ok: true, valeur: 'liste.csv', message: 'Fichier « liste.csv » téléchargé.' });
    expect(clics).toEqual([{ download: 'liste.csv', href: 'blob:essai/1', dansLaPage: true }]);
    expect(document.querySelectorAll('a')).toHaveLength(0);
    expect(objets[0].type).toBe('text/csv;charset=utf-8');
    expect(await lireOctets(objets[0])).toEqual([65, 66, 67]);
    vi.advanceTimersByTime(1499);
    expect(URL.revokeObjectURL).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(URL.revokeObjectURL).toHaveBeenCalledWith('blob:essai/1');
  });

  it('rapporte un contenu illisible', async () => {
    const resultat = await enregistrerFichier('a.pdf', 'application/pdf', 'pas du base64 !');
    expect(resultat.ok).toBe(false);
    expect(resultat.message).toMatch(/^Échec du téléchargement : .+/);
    expect(clics).toEqual([]);
  });

  it('partage par le téléchargement', async () => {
    expect(await partagerFichier('sauvegarde.json', 'application/json', 'e30=', 'Sauvegarde')).toEqual({
      ok: true,
      valeur: 'sauvegarde.json',
      message: 'Fichier prêt à partager : sauvegarde.json',
    });
    expect(clics.map((c) => c.download)).toEqual(['sauvegarde.json']);
  });
});
