import { describe, expect, it, vi } from 'vitest';
import { MODULES } from '../engine/definitions/modules';
import type { Fiche } from '../engine/definitions/types';
import { ouvrirBaseEssai } from '../engine/stockage/essai-base';
import { enregistrerFiche, listerFiches } from '../engine/stockage/fiches';
import { lireJournal } from '../engine/stockage/journal';
import type { Resultat } from '../resultat';
import { analyserLigne, base64Octets, decoderCsv, exporterCsv, importerCsv, nomFichierCsv, texteCsv } from './csv';
import { ficheEssai, MAINTENANT, moduleEssai } from './essai-documents';

const MODULE2 = MODULES[1];

function exemples(module: (typeof MODULES)[number]): Fiche[] {
  return (module.exemples ?? []).map((valeurs, i) => ficheEssai(`ex-${i}`, { ...valeurs, est_exemple: true }));
}

async function exporterOctets(module: (typeof MODULES)[number], fiches: readonly Fiche[]) {
  let base64 = '';
  const enregistrer = vi.fn(async (nom: string, _t: string, contenu: string): Promise<Resultat<string>> => {
    base64 = contenu;
    return { ok: true, valeur: nom, message: `Fichier « ${nom} » téléchargé.` };
  });
  const resultat = await exporterCsv(module, fiches, { enregistrer, maintenant: MAINTENANT });
  return { resultat, enregistrer, octets: Buffer.from(base64, 'base64') };
}

function enregistreurBase(base: Awaited<ReturnType<typeof ouvrirBaseEssai>>, table: string) {
  return async (valeurs: Record<string, unknown>) => {
    await enregistrerFiche(base, table, valeurs, 'proprietaire');
    return { ok: true };
  };
}

describe('export CSV', () => {
  it('écrit le BOM, « ; », CR LF entre les lignes et pas de fin de ligne finale', async () => {
    const module = moduleEssai(
      [
        { cle: 'nom', libelle: 'Nom; complet' },
        { cle: 'prix', libelle: 'Prix', type: 'montant' },
        { cle: 'date', libelle: 'Date', type: 'date' },
      ],
      ['nom'],
    );
    const fiches = [
      ficheEssai('1', { nom: 'Mbemba; "Le Grand"', prix: 520000, date: '26/11/2026' }),
      ficheEssai('2', { nom: 'Éloïse', prix: 12.5 }),
      ficheEssai('3', { nom: 'Ligne\ndeux' }),
    ];
    const { resultat, enregistrer, octets } = await exporterOctets(module, fiches);
    expect([...octets.subarray(0, 3)]).toEqual([0xef, 0xbb, 0xbf]);
    expect(octets.subarray(3).toString('utf8')).toBe(
      '"Nom; complet";Prix;Date\r\n"Mbemba; ""Le Grand""";520000;26/11/2026\r\nÉloïse;12.5;\r\n"Ligne\ndeux";;',
    );
    expect(enregistrer).toHaveBeenCalledWith(
      'module9-26-11-2026.csv',
      'text/csv;charset=utf-8',
      expect.any(String),
      false,
    );
    expect(resultat).toEqual({
      ok: true,
      valeur: expect.anything(),
      message: '3 ligne(s) CSV exportée(s). Fichier « module9-26-11-2026.csv » téléchargé.',
    });
    expect(nomFichierCsv('module4', MAINTENANT)).toBe('module4-26-11-2026.csv');
  });

  it("ne fait rien pour une liste vide et rend le message d'échec de l'enregistrement", async () => {
    const enregistrer = vi.fn();
    expect(await exporterCsv(MODULE2, [], { enregistrer })).toEqual({ ok: true, valeur: undefined });
    expect(enregistrer).not.toHaveBeenCalled();
    const echec = await exporterCsv(MODULE2, exemples(MODULE2), {
      enregistrer: async () => ({ ok: false, message: 'Échec du téléchargement : bloqué' }),
    });
    expect(echec).toEqual({ ok: false, message: 'Échec du téléchargement : bloqué' });
  });
});

describe('lecture CSV', () => {
  it.each([
    ['a;"b;c";d', ';', ['a', 'b;c', 'd']],
    ['"x ""y"" z";  2  ', ';', ['x "y" z', '2']],
    ['pre"fixe;"suite', ';', ['prefixe;suite']],
    ['a,b', ',', ['a', 'b']],
    ['a;b;', ';', ['a', 'b', '']],
  ])('%s → %j', (ligne, sep, attendu) => {
    expect(analyserLigne(ligne, sep)).toEqual(attendu);
  });

  it('retire le BOM et lit en Windows-1252 les octets qui ne sont pas de l’UTF-8', () => {
    expect(decoderCsv(new Uint8Array([0xef, 0xbb, 0xbf, 0x61]))).toBe('a');
    // "Réseau;Coût" as a French spreadsheet saves it.
    expect(decoderCsv(new Uint8Array([0x52, 0xe9, 0x73, 0x65, 0x61, 0x75, 0x3b, 0x43, 0x6f, 0xfb, 0x74, 0x80]))).toBe(
      'Réseau;Coût€',
    );
    expect(decoderCsv(new TextEncoder().encode('Réseau'))).toBe('Réseau');
  });
});

describe('import CSV par le magasin', () => {
  it.each(MODULES.map((m) => [m.id, m] as const))(
    'aller-retour des exemples de %s par export puis import',
    async (_id, module) => {
      const base = await ouvrirBaseEssai();
      const sources = exemples(module);
      const { octets } = await exporterOctets(module, sources);
      const resultat = await importerCsv(module, new Blob([octets]), {
        peutEcrire: true,
        enregistrer: enregistreurBase(base, module.table),
      });
      expect(resultat).toEqual({
        ok: true,
        valeur: sources.length,
        message: `${sources.length} ligne(s) importée(s) depuis le fichier CSV.`,
      });
      const stockees = await listerFiches(base, module.table);
      expect(stockees).toHaveLength(sources.length);
      for (const source of sources) {
        const premier = module.champs[0].cle;
        const lue = stockees.find((f) => f[premier] === source[premier]);
        expect(lue, String(source[premier])).toBeDefined();
        for (const champ of module.champs) {
          const attendu = source[champ.cle];
          if (attendu === undefined || champ.type === 'calcule') continue;
          expect(lue?.[champ.cle], champ.cle).toEqual(attendu);
        }
        expect(lue?.est_exemple).toBe(false);
      }
      const journal = await lireJournal(base);
      expect(journal.map((l) => l.action)).toEqual(sources.map(() => 'CREATION'));
    },
  );

  it('virgule, en-têtes par clé ou libellé en toute casse, nombres à espaces et virgule, valeurs auto et calculées', async () => {
    const base = await ouvrirBaseEssai();
    const texte = [
      'designation,PRIX_UNITAIRE,coût colle, téflon, joints & aide,inconnue',
      'Pose WC,"125 000",x,ignorée',
      'Lavabo,"12,5",,',
      'Douche,abc',
      '   ',
    ].join('\n');
    const resultat = await importerCsv(MODULE2, new Blob([texte]), {
      peutEcrire: true,
      enregistrer: enregistreurBase(base, MODULE2.table),
    });
    expect(resultat).toMatchObject({ ok: true, valeur: 3 });
    const fiches = await listerFiches(base, MODULE2.table);
    const parNom = Object.fromEntries(fiches.map((f) => [f.designation, f]));
    expect(parNom['Pose WC'].prix_unitaire).toBe(125000);
    expect(parNom['Lavabo'].prix_unitaire).toBe(12.5);
    expect(parNom['Douche'].prix_unitaire).toBe(0);
    expect(parNom['Pose WC'].marge_unitaire).toBe(125000);
    expect(String(parNom['Pose WC'].code_tarif)).toMatch(/^BAR/);
    expect(Object.values(parNom['Pose WC'])).not.toContain('ignorée');
  });

  it("un en-tête égal à un libellé dans une autre casse l'associe ; le point-virgule l'emporte sur la virgule", async () => {
    const enregistrer = vi.fn(async (_v: Record<string, unknown>) => ({ ok: true }));
    await importerCsv(
      MODULE2,
      new Blob(['\uFEFFPRESTATION SANITAIRE / RÉSEAU;Tarif client facturé\r\nPose, WC;1 500\r\n']),
      {
        peutEcrire: true,
        enregistrer,
      },
    );
    expect(enregistrer.mock.calls[0][0]).toMatchObject({ designation: 'Pose, WC', prix_unitaire: 1500 });
  });

  it.each([
    ['en-tête seul', 'designation;prix_unitaire\r\n', 'Le fichier CSV ne contient aucune donnée à importer.'],
    ['fichier vide', '', 'Le fichier CSV ne contient aucune donnée à importer.'],
  ])('%s : aucune fiche créée', async (_cas, texte, message) => {
    const enregistrer = vi.fn(async () => ({ ok: true }));
    expect(await importerCsv(MODULE2, new Blob([texte]), { peutEcrire: true, enregistrer })).toEqual({
      ok: false,
      message,
    });
    expect(enregistrer).not.toHaveBeenCalled();
  });

  it('refuse le rôle lecteur, saute les refus, et arrête sur une erreur en gardant ce qui est enregistré', async () => {
    const enregistrer = vi.fn(async () => ({ ok: true }));
    expect(await importerCsv(MODULE2, new Blob(['a\nb']), { peutEcrire: false, enregistrer })).toEqual({
      ok: false,
      message: 'Rôle Lecteur : import CSV refusé.',
    });
    let n = 0;
    const refus = await importerCsv(MODULE2, new Blob(['designation\na\nb\nc']), {
      peutEcrire: true,
      enregistrer: async () => ({ ok: (n += 1) !== 2 }),
    });
    expect(refus).toMatchObject({ ok: true, valeur: 2 });
    const base = await ouvrirBaseEssai();
    let appels = 0;
    const erreur = await importerCsv(MODULE2, new Blob(['designation\na\nb\nc']), {
      peutEcrire: true,
      enregistrer: async (v) => {
        appels += 1;
        if (appels === 2) throw new Error('transaction');
        return enregistreurBase(base, MODULE2.table)(v);
      },
    });
    expect(erreur).toEqual({
      ok: false,
      message: "Impossible de lire ce fichier CSV. Vérifiez l'encodage UTF-8 et les colonnes.",
    });
    expect(await listerFiches(base, MODULE2.table)).toHaveLength(1);
  });

  it('par lots quand l’écrivain en a : chaque ligne une fois, dans l’ordre, et seules les réussites comptent', async () => {
    const recues: unknown[] = [];
    const enregistrer = vi.fn(async () => ({ ok: true }));
    const texte = ['designation', ...Array.from({ length: 600 }, (_, i) => `L${i}`)].join('\n');
    const resultat = await importerCsv(MODULE2, new Blob([texte]), {
      peutEcrire: true,
      enregistrer,
      enregistrerLot: async (liste) => {
        recues.push(...liste.map((v) => v.designation));
        return liste.map((v) => ({ ok: v.designation !== 'L300' }));
      },
    });
    expect(resultat).toMatchObject({ ok: true, valeur: 599 });
    expect(recues).toEqual(Array.from({ length: 600 }, (_, i) => `L${i}`));
    expect(enregistrer).not.toHaveBeenCalled();
  });

  it("un fichier Windows-1252 d'un tableur français garde ses accents", async () => {
    const base = await ouvrirBaseEssai();
    const octets = new Uint8Array([
      ...Buffer.from('designation;categorie\r\n', 'latin1'),
      ...Buffer.from('Réparation chauffe-eau;Dépannage fuite & Débouchage', 'latin1'),
    ]);
    await importerCsv(MODULE2, new Blob([octets]), {
      peutEcrire: true,
      enregistrer: enregistreurBase(base, MODULE2.table),
    });
    const [fiche] = await listerFiches(base, MODULE2.table);
    expect(fiche.designation).toBe('Réparation chauffe-eau');
    expect(fiche.categorie).toBe('Dépannage fuite & Débouchage');
  });

  it('un export filtré à trois fiches donne une ligne d’en-tête et trois lignes', async () => {
    const { octets } = await exporterOctets(MODULE2, exemples(MODULE2).slice(0, 3));
    const texte = decoderCsv(new Uint8Array(octets));
    expect(texte.split('\r\n')).toHaveLength(4);
    expect(texte.endsWith('\r\n')).toBe(false);
    expect(texteCsv(MODULE2, []).startsWith('\uFEFFCode barème;')).toBe(true);
  });
});

describe('base64 des fichiers', () => {
  it.each([0, 1, 2, 3, 4, 5, 1000])('%i octet(s) comme Buffer les encode', (n) => {
    const octets = new Uint8Array(Array.from({ length: n }, (_, i) => (i * 37 + 11) % 256));
    expect(base64Octets(octets)).toBe(Buffer.from(octets).toString('base64'));
  });
});
