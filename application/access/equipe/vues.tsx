// The team's view. The screen needs what the shell alone holds (the principal's sharing, the
// organisation's country, the QR drawing and the clipboard), so the view is made by a factory.
import { useEffect, useState, type ReactNode } from 'react';
import { obtenirBase, type BaseKorvex } from '../../engine/stockage';
import { lireCategorieReseau, type CategorieReseau } from '../../host/reseau';
import { definirVue, type DefinitionVue, type ProprietesVue } from '../../interface/vue';
import type { OutilsInvitation, PartageEquipe } from './ecran-equipe';
import { EcranEquipe } from './EcranEquipe';

export const VUE_EQUIPE = 'equipe';

/** What the sync-package buttons get from the team screen. */
export interface ContextePaquetsSync {
  /** `identifiant` of the connected account. */
  readonly utilisateur: string;
  /** Shows a result in the team screen's message box. */
  surMessage(texte: string): void;
  /** After an import wrote records: the shell recounts. */
  surDonneesChangees(): void;
}

export interface ServicesVueEquipe {
  /** The principal's sharing (its `PartagePrincipal`), read at each render; null until the shell made it. */
  partage(): PartageEquipe | null;
  /** The organisation's `paysCode`; the settings in force by default. */
  paysCode?(): string | undefined;
  readonly outils: OutilsInvitation;
  readonly paquetsSync?: (contexte: ContextePaquetsSync) => ReactNode;
  /** The category of the PC's network; the host's by default. */
  readonly categorieReseau?: () => Promise<CategorieReseau>;
  /** The principal's store; the application's own by default. */
  readonly base?: () => Promise<BaseKorvex>;
}

function useBase(ouvrir: () => Promise<BaseKorvex>): BaseKorvex | null {
  const [base, setBase] = useState<BaseKorvex | null>(null);
  useEffect(() => {
    let vivante = true;
    ouvrir().then(
      (b) => {
        if (vivante) setBase(b);
      },
      () => undefined,
    );
    return () => {
      vivante = false;
    };
  }, [ouvrir]);
  return base;
}

/** The country of the settings the shell holds (their full record carries `paysCode`). */
function paysEnVigueur(p: ProprietesVue): string | undefined {
  const code = (p.parametresOrganisation.actuels as { paysCode?: unknown }).paysCode;
  return typeof code === 'string' ? code : undefined;
}

export function creerVueEquipe(services: ServicesVueEquipe): DefinitionVue {
  const ouvrirBase = services.base ?? obtenirBase;
  function VueEquipe(p: ProprietesVue) {
    const base = useBase(ouvrirBase);
    const partage = services.partage();
    if (base === null || partage === null) return null;
    const paquets = services.paquetsSync;
    return (
      <EcranEquipe
        base={base}
        utilisateur={p.utilisateur.identifiant}
        paysCode={services.paysCode ? services.paysCode() : paysEnVigueur(p)}
        partage={partage}
        outils={services.outils}
        categorieReseau={services.categorieReseau ?? lireCategorieReseau}
        paquetsSync={
          paquets &&
          ((surMessage) =>
            paquets({ utilisateur: p.utilisateur.identifiant, surMessage, surDonneesChangees: p.surDonneesChangees }))
        }
      />
    );
  }
  return definirVue({
    id: VUE_EQUIPE,
    titreDefaut: 'Équipe & Wi-Fi local',
    autorisee: (d) => d.peutGererEquipe,
    menus: {
      icone: 'equipe',
      ordre: 20,
      barreLaterale: { section: 'outils', libelle: 'Équipe' },
      tiroir: { section: 'outils', libelle: 'Équipe & Wi-Fi' },
      plus: { section: 'outils', libelle: 'Équipe & Wi-Fi' },
    },
    composant: VueEquipe,
  });
}
