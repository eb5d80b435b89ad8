// The bar with "Retour" that frames a view, a form, a record or a sheet: the back button, then
// the title and the bar's own buttons given by its holder.
import type { ReactNode } from 'react';
import { Icone } from './Icone';

export function BarreRetour({
  classe,
  testId,
  classeBouton = 'korvex-bouton-discret',
  testIdRetour,
  surRetour,
  children,
}: {
  classe: string;
  testId?: string;
  classeBouton?: string;
  testIdRetour: string;
  surRetour(): void;
  /** The title and the buttons after "Retour". */
  children: ReactNode;
}) {
  return (
    <div className={classe} data-testid={testId}>
      <button type="button" className={classeBouton} data-testid={testIdRetour} onClick={surRetour}>
        <Icone nom="chevron-gauche" />
        Retour
      </button>
      {children}
    </div>
  );
}
