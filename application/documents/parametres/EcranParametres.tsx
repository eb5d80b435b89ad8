// The settings screen: the organisation's identity and visuals, the remembered document
// orientations, the form display of this device, backups and the example records.
import './parametres.css';
import { useRef, useState, type ReactNode } from 'react';
import type { ClasseEcran } from '../../interface/classe-ecran';
import type { Resultat } from '../../resultat';
import type { OrganisationSettings } from '../parametres-organisation';
import { MESSAGES_PARAMETRES, TEXTES_PARAMETRES as T } from './messages';
import type { OperationsParametres } from './operations';
import { avecDrapeau, retourAuManuscrit, RUBRIQUES, type DefinitionVisuel } from './reglages';
import { SectionAffichage, type ProprietesSectionAffichage } from './SectionAffichage';
import { SectionIdentite } from './SectionIdentite';
import { SectionOrientations, type ProprietesSectionOrientations } from './SectionOrientations';
import { SectionVisuels } from './SectionVisuels';

export interface ProprietesEcranParametres
  extends
    Omit<ProprietesSectionOrientations, 'surMessage'>,
    Pick<ProprietesSectionAffichage, 'affichage' | 'appliquerAffichage'> {
  /** The current settings of the running application. */
  readonly structure: OrganisationSettings;
  /** Replaces the current settings at once: documents produced from now on use them. */
  surStructure(structure: OrganisationSettings): void;
  /** The store writes, journaled under the connected user (`operationsParametres`). */
  readonly operations: OperationsParametres;
  /** After each stored change of the settings; the shell publishes a fresh sharing snapshot while sharing runs. */
  surParametresEnregistres?(structure: OrganisationSettings): void;
  /** After examples were written or deleted: the shell recounts. */
  surDonneesChangees(): void;

  readonly classeEcran: ClasseEcran;
  /** Phone-class device: the form display's unit, defaults and storage key follow it. */
  readonly telephone: boolean;
  /** The encrypted backup buttons and their dialog; they write into the screen's banner. */
  readonly sauvegardes: ReactNode | ((surMessage: (message: string) => void) => ReactNode);
}

function allerA(id: string) {
  document.getElementById(id)?.scrollIntoView?.({ behavior: 'smooth', block: 'start' });
}

export function EcranParametres(p: ProprietesEcranParametres) {
  const [message, setMessage] = useState('');
  const [occupe, setOccupe] = useState(false);

  // Edits reach the shell before its next render; chained changes start from the latest one.
  const courante = useRef(p.structure);
  courante.current = p.structure;
  const changer = (structure: OrganisationSettings) => {
    courante.current = structure;
    p.surStructure(structure);
  };

  const executer = async <V,>(operation: () => Promise<Resultat<V>>, apres: (valeur: V) => void): Promise<void> => {
    setOccupe(true);
    try {
      const resultat = await operation();
      if (resultat.ok) apres(resultat.valeur);
      setMessage(resultat.message ?? '');
    } finally {
      setOccupe(false);
    }
  };

  const enregistrer = (structure: OrganisationSettings, texte?: string) =>
    executer(
      () => p.operations.enregistrer(structure, texte),
      (stocke) => p.surParametresEnregistres?.(stocke),
    );

  const surImport = (visuel: DefinitionVisuel, fichier: File) =>
    void executer(
      () => p.operations.importerVisuel(courante.current, visuel.membre, fichier),
      (stocke) => {
        changer({ ...courante.current, [visuel.membre]: stocke[visuel.membre], [visuel.drapeau]: true });
        p.surParametresEnregistres?.(stocke);
      },
    );

  const surCase = (visuel: DefinitionVisuel, coche: boolean) => {
    const nouvelle = avecDrapeau(courante.current, visuel.drapeau, coche);
    changer(nouvelle);
    void enregistrer(nouvelle);
  };

  const surManuscrit = () => {
    const nouvelle = retourAuManuscrit(courante.current);
    changer(nouvelle);
    void enregistrer(nouvelle, MESSAGES_PARAMETRES.retourManuscrit);
  };

  const exemples = (operation: () => Promise<Resultat<number>>) => {
    void (async () => {
      await executer(operation, () => undefined);
      // Even a run stopped part-way may have written or deleted records.
      p.surDonneesChangees();
    })();
  };

  return (
    <div className={`korvex-parametres classe-${p.classeEcran}`} data-testid="ecran-parametres">
      {p.classeEcran === 'telephone' && (
        <nav className="korvex-param-rubriques" aria-label={T.rubriques}>
          {RUBRIQUES.map((r) => (
            <button key={r.id} type="button" className="korvex-param-lien" onClick={() => allerA(r.id)}>
              {r.libelle}
            </button>
          ))}
        </nav>
      )}

      {message !== '' && (
        <div className="korvex-param-message" role="status" data-testid="message-parametres">
          <p>{message}</p>
          <button type="button" className="korvex-bouton discret" onClick={() => setMessage('')}>
            {T.fermer}
          </button>
        </div>
      )}

      <SectionIdentite
        structure={p.structure}
        occupe={occupe}
        modifier={(edition) => changer(edition(courante.current))}
        surEnregistrer={() => void enregistrer(courante.current)}
      />
      <SectionVisuels
        structure={p.structure}
        occupe={occupe}
        surImport={surImport}
        surCase={surCase}
        surManuscrit={surManuscrit}
      />
      <SectionOrientations
        orientations={p.orientations}
        choisirOrientation={p.choisirOrientation}
        reinitialiserOrientations={p.reinitialiserOrientations}
        selecteurOrientation={p.selecteurOrientation}
        surMessage={setMessage}
      />
      <SectionAffichage telephone={p.telephone} affichage={p.affichage} appliquerAffichage={p.appliquerAffichage}>
        <ActionsDonnees
          sauvegardes={typeof p.sauvegardes === 'function' ? p.sauvegardes(setMessage) : p.sauvegardes}
          occupe={occupe}
          surExemples={() => exemples(() => p.operations.chargerExemples())}
          surEffacerExemples={() => exemples(() => p.operations.effacerExemples())}
        />
      </SectionAffichage>
    </div>
  );
}

/** The encrypted backups, then loading or clearing the example records. */
function ActionsDonnees(p: {
  sauvegardes: ReactNode;
  occupe: boolean;
  surExemples(): void;
  surEffacerExemples(): void;
}) {
  return (
    <>
      <div className="korvex-param-actions">{p.sauvegardes}</div>
      <div className="korvex-param-actions">
        <button
          type="button"
          className="korvex-bouton secondaire"
          data-testid="btn-generer-exemples"
          disabled={p.occupe}
          onClick={p.surExemples}
        >
          {T.genererExemples}
        </button>
        <button
          type="button"
          className="korvex-bouton secondaire"
          data-testid="btn-effacer-exemples"
          disabled={p.occupe}
          onClick={p.surEffacerExemples}
        >
          {T.effacerExemples}
        </button>
      </div>
    </>
  );
}
